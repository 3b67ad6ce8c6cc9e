// GenerateCoil: sweeps the cross-section profile along a helix into the record's control points.
// Its steps that others build on are here too: the height clamps, and the frame of every row.
#pragma once

#include <array>
#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// Writes CS.AR := sizeCode and every point of the used block of CS.CP; nothing else of CS.
/// Clamps settings.ZPosTop and settings.ZPosBottom with ClampHeights, in place; no other setting
/// is written. Allocates nothing.
void GenerateCoil(TSPCtrlState& CS, TCoilSettings& settings, std::int32_t sizeCode);

/// The same on the module-wide CoilSettings and SizeCode.
void GenerateCoil(TSPCtrlState& CS);

/// Moves each end's height into the band [width, 255 - width] that the tube's width leaves there,
/// top first; for a width above 127 the upper bound, applied last, wins.
void ClampHeights(TCoilSettings& settings);

/// Where a row's ring sits: its angle about the z axis, the helix radius, the tube radius and
/// the height of its centre, in coordinate units.
struct TRowFrame {
  double theta;
  double rho;
  double w;
  double h;
  bool operator==(const TRowFrame&) const = default;
};

using TRowFrames = std::array<TRowFrame, kGridSide>;

/// The frames of rows 0 .. RowCount - 1 of the grid of `sizeCode`, from `settings` as
/// ClampHeights leaves them: the top cap (centre, half ring), the body rows from the top factors
/// to the bottom ones, the bottom cap (half ring, centre). Entries past RowCount are left alone.
void RowFrames(const TCoilSettings& settings, std::int32_t sizeCode, TRowFrames& frames);

}  // namespace coil
