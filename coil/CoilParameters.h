// The coil parameters as the user sets them: the numbers with the range that the dialog allows,
// their unit and meaning, and the names of the grid sizes and shapes. The dialog's controls,
// coilgen's options and help, and the tests all read them here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "coil/CoilSettings.h"

namespace coil {

/// A parameter that the user sets by a number (a track bar in the dialog).
struct TCoilParameter {
  std::string_view name;  // as in TCoilSettings
  std::int32_t TCoilSettings::*member;
  std::int32_t min;
  std::int32_t max;  // ignored when maxBySize
  bool maxBySize;    // the largest value is MaxHalfTurns of the grid's rows
  std::string_view unit;
  std::string_view meaning;

  /// The value that the module starts with.
  std::int32_t Default() const { return TCoilSettings{}.*member; }
  /// The largest value that the dialog allows with the grid of `sizeCode`.
  std::int32_t Max(std::int32_t sizeCode) const;
};

/// The numeric parameters, in the order of TCoilSettings (and of the dialog's track bars).
extern const std::array<TCoilParameter, 7> kCoilParameters;

/// The entry of kCoilParameters for `member`; throws std::invalid_argument for a member without
/// one.
const TCoilParameter& CoilParameter(std::int32_t TCoilSettings::*member);

/// The grid size codes that the dialog offers: 0 .. kSizeCodeCount - 1.
inline constexpr std::int32_t kSizeCodeCount = 7;

/// The size list's label of a size code, e.g. "32x32": cells around the tube, a lower-case x,
/// cells along it.
std::string SizeLabel(std::int32_t sizeCode);

/// The shapes by code, 0 .. 6, as the dialog's shape list shows them.
inline constexpr std::array<std::string_view, 7> kShapeNames = {
    "Circle", "Triangle", "Square", "Pentagon", "Hexagon", "Heptagon", "Octagon"};

}  // namespace coil
