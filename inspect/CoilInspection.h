// InspectCoil: what is wrong with a coil, or may be, worked out once for every program that says
// so: the heights that the generator moves, where the tube runs into itself, what its sculpt map
// cannot hold, what the programs that read the map build of it at each level and whether the
// viewer shows it at all, from how far the viewer draws each level and how far off it is there,
// the grid size that would do better, and the closed mesh that the mesh files are written from.
// coilgen's messages (tools/coilgen/CoilReport) and the preview's status (ui/PreviewStatus) word
// this one report, each in its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "coil/OverlapCheck.h"
#include "coil/ShownCoil.h"
#include "inspect/GridAdvice.h"
#include "inspect/LevelError.h"
#include "inspect/PrimScale.h"
#include "inspect/ViewDistance.h"
#include "mesh/CoilMesh.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/Image.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMapFit.h"

namespace coil {

/// What an inspection looks at. Each costs time, so a caller asks for what it will say.
struct TInspectionRequest {
  bool overlaps = false;     // where the tube runs into itself
  bool map = false;          // what the sculpt map cannot hold, and whether the viewer shows it
  bool levels = false;       // the consumers' meshes of the map
  bool crossings = false;    // with the levels: whether each crosses itself (milliseconds a level)
  TLevel as = TLevel::Grid;  // what the outputs but the map are made from; its level is built
  bool mesh = false;         // the closed mesh of `as`, which the mesh outputs are written from
  bool meshOfMap = false;    // that mesh made of the grid's points as its map holds them
  bool figures = false;      // with the levels: from how far each is drawn, and how far off it is
  bool advice = false;       // with the figures: the grid size that keeps more of the coil
  TPrimScale prim{};         // the prim that the map is for
  double volumeDetail = kDefaultVolumeDetail;  // the viewer's
};

/// A height that the generator moved into the band [width, 255 - width] at its end.
struct THeightMove {
  std::int32_t from;
  std::int32_t to;
  std::int32_t width;
};

/// What a report warns of for the outputs that it was asked about, in the order that it says them:
/// the first three of the coil and its map, the rest of the outputs made from a level or a mesh.
enum class TReportWarning {
  MeshMeetsItself,   // the turns overlap, so the mesh passes through itself
  MapFlattens,       // the map flattens points onto the faces of its cube
  MapIsSphere,       // the map's surface is too small for the viewer, which shows its sphere
  LevelIsSphere,     // the viewer shows its sphere instead of the level that the outputs are of
  LevelMeetsItself,  // the mesh of that level passes through itself
  MeshEmpty,         // the mesh encloses no volume: flat or empty
};

/// The facts about one coil; what was not asked for is left empty.
struct TCoilReport {
  TShownCoil asked{};  // the settings as given
  TCoilSettings used;  // as the generator leaves them
  TGridSize grid{0, 0};
  std::optional<THeightMove> topMoved;
  std::optional<THeightMove> bottomMoved;
  std::vector<TTurnOverlap> overlaps;     // those between turns first
  std::optional<TSculptMapFit> fit;       // of the map
  std::optional<TImage> map;              // the sculpt map, with the levels
  std::optional<TConsumerMeshes> levels;  // with the map, the levels or another `as`
  TLevel as = TLevel::Grid;
  std::optional<TCoilMesh> mesh;        // the closed mesh of `as` (of the map's points, when asked)
  std::optional<TCoilFigures> figures;  // of the levels, on the prim asked for
  std::optional<TGridAdvice> advice;    // when another size does better

  /// The consumer's mesh that the outputs but the map are made from; none for the grid.
  const TLevelMesh* AsLevel() const;
  /// Whether the viewer shows the map as its sphere rather than the map's surface: its surface
  /// area at full detail lies outside what the viewer draws. False unless the levels were built.
  bool ShownAsSphere() const;
  /// The warnings for the outputs that the report was asked about: of the closed mesh when it has
  /// one, of the map when it has its fit, of the level of `as`.
  std::vector<TReportWarning> Warnings() const;
  /// The faults that coilgen --check counts: overlapping turns or a tube across the axis, points
  /// that the map flattens, a map that the viewer does not show. (A level's mesh that crosses
  /// itself is said, not counted: the viewer draws it all the same.)
  bool HasFaults() const;
};

/// Inspects the coil that `asked` gives, generated into `record` (GenerateCoil with a copy of
/// asked.settings and asked.sizeCode), as `request` asks.
TCoilReport InspectCoil(const TShownCoil& asked, const TSPCtrlState& record,
                        const TInspectionRequest& request);
/// The same into `report`, whose buffers (the levels' points) it keeps for the next coil: the
/// preview inspects a coil every frame while a thumb moves.
void InspectCoil(const TShownCoil& asked, const TSPCtrlState& record,
                 const TInspectionRequest& request, TCoilReport& report);

}  // namespace coil
