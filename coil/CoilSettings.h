// CoilSettings and SizeCode: the module-wide coil parameters, with their defaults, and the rules
// that turn a grid size code into grid dimensions and a limit on the half turns.
#pragma once

#include <cstdint>

namespace coil {

/// The coil parameters. Lengths are in steps of 1/127 of a coordinate unit; heights map to
/// z = (value - 127) / 127. "Top" values apply at row 0 of the grid, "bottom" ones at the last row.
struct TCoilSettings {
  std::int32_t TotalCoils = 4;  // half turns of the helix
  std::int32_t WidthTop = 20;   // full width of the tube
  std::int32_t WidthBottom = 20;
  std::int32_t ZPosTop = 0;  // height of the centre line
  std::int32_t ZPosBottom = 255;
  std::int32_t DiameterTop = 214;  // full diameter of the helix
  std::int32_t DiameterBottom = 214;
  std::int32_t Clockwize = 1;  // 1 clockwise, -1 anticlockwise; a factor in the sweep
  std::int32_t Shape = 0;      // 0 circle, 1..6 polygon of Shape + 2 sides, -1 none (circle)
  bool ShapeRotated = false;
  bool ShapeCrystallized = false;

  bool operator==(const TCoilSettings&) const = default;
};

/// The process-wide parameters: constant-initialised, so they hold the defaults from load time.
extern TCoilSettings CoilSettings;
/// The module's copy of the record's grid size code; 0 at load time.
extern std::int32_t SizeCode;

struct TGridSize {
  std::int32_t ProfilePoints;  // points around the cross-section (first index of CP)
  std::int32_t RowCount;       // rows along the coil (second index of CP)
  bool operator==(const TGridSize&) const = default;
};

/// The grid of a size code; any code outside 0..6 gives the 33 x 33 grid of code 0.
TGridSize GridSizeForCode(std::int32_t code);

/// The largest TotalCoils that the dialog offers for a grid of `rowCount` rows: two thirds of the
/// body intervals, at least 1.
std::int32_t MaxHalfTurns(std::int32_t rowCount);

}  // namespace coil
