// The command line of coilgen: one option per coil parameter, the outputs, and the rules that
// turn the words into TCoilSettings and a size code. The ranges, defaults and meanings of the
// parameters are the coil's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/CoilParameters.h"
#include "coil/CoilSettings.h"
#include "formats/OutputTable.h"
#include "sculptmap/MapConsumers.h"
#include "tools/coilgen/CoilgenError.h"

namespace coil {

/// A request to print something instead of generating.
enum class TInfoRequest { None, Help, Version };

/// What a run of coilgen is asked to do, with every value checked against its range.
struct TCoilgenOptions {
  TInfoRequest info = TInfoRequest::None;  // Help or Version: print that, and nothing else
  TCoilSettings settings;
  std::int32_t sizeCode = 0;
  std::array<std::string, kOutputCount>
      outputs;                   // the file of each output's row; empty: not wanted
  double scale = 1.0;            // of the mesh outputs' coordinates
  std::optional<double> height;  // of the mesh outputs, in their units, in place of the scale
  std::optional<std::array<double, 3>> primSize;  // metres, x, y, z: the prim the map is for
  double lodFactor = 1.0;                         // the viewer's volume detail
  TLevel as = TLevel::Grid;                       // what every output but the map is written from
  std::int32_t previewWidth = 640;
  std::int32_t previewHeight = 480;
  bool check = false;
  std::vector<std::string_view> given;  // the options that the command line names, in order

  /// Whether the command line names option `name`, e.g. "--z-top".
  bool Given(std::string_view name) const;
  /// The file of the output whose option is `option`, e.g. "--png"; empty when not wanted.
  const std::string& Path(std::string_view option) const;
};

/// The rows of kOutputKinds whose files `options` names, in the table's order.
std::vector<std::size_t> WantedOutputs(const TCoilgenOptions& options);

/// Reads the arguments after the program name; --help or --version ends the reading at once. A
/// command line that cannot be run throws TCoilgenError with kExitUsage, its message naming the
/// argument and what was wrong, and where to read more.
TCoilgenOptions ParseOptions(const std::vector<std::string_view>& args);

/// The usage text: every option with its default and its range.
std::string HelpText();

/// The preview's limits on each side, in pixels.
inline constexpr std::int32_t kMinPreviewSide = 16;
inline constexpr std::int32_t kMaxPreviewSide = 2048;

/// The limits of --scale, and of --height.
inline constexpr double kMinScale = 0.001;
inline constexpr double kMaxScale = 1000000.0;

}  // namespace coil
