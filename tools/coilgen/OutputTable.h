// The outputs that coilgen writes, one row each: the option that names its file, its help, and
// its writer, which makes the file's bytes from the coil. The command line takes its output
// options and their help from here, and a run writes what they name through the writers; a new
// output is one row here and its writer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/CoilSettings.h"
#include "mesh/CoilMesh.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/MapConsumers.h"
#include "tools/coilgen/Options.h"

namespace coil {

/// What the outputs are made from: the options as the generator used them, its record and grid,
/// the consumer's mesh of its map that --as names (none for the grid), and the closed mesh of
/// the one or the other with the factor of its coordinates, when an output needs it.
struct TOutputCoil {
  const TCoilgenOptions& options;
  const TSPCtrlState& record;
  TGridSize grid;
  const TLevelMesh* level = nullptr;
  std::optional<TCoilMesh> mesh;
  double meshScale = 1.0;

  /// The points that every output but the map is written from, and their grid's size.
  const TControlPoints& Points() const { return level ? level->CP() : record.CP; }
  TGridSize PointsGrid() const { return level ? level->grid : grid; }
};

struct TOutputKind {
  std::string_view option;
  std::string TCoilgenOptions::*path;  // the file the command line names; empty: not wanted
  std::string_view help;
  std::string (*write)(const TOutputCoil& coil);  // the file's bytes
  bool fromMesh = false;                          // made from the closed mesh
};

/// Every output, in the order of the help and of writing.
extern const std::array<TOutputKind, 7> kOutputKinds;

/// What --as names, as the outputs and the messages call it: "medium level", "physics shape".
std::string LevelItem(TLevel level);

/// The outputs that `options` asks for, in the table's order.
std::vector<const TOutputKind*> WantedOutputs(const TCoilgenOptions& options);

}  // namespace coil
