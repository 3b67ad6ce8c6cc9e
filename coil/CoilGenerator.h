// GenerateCoil: sweeps the cross-section profile along a helix into the record's control points.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// Writes CS.AR := sizeCode and every point of the used block of CS.CP; nothing else of CS.
/// Clamps settings.ZPosTop and settings.ZPosBottom into the band that the tube's width leaves,
/// in place; no other setting is written. Allocates nothing.
void GenerateCoil(TSPCtrlState& CS, TCoilSettings& settings, std::int32_t sizeCode);

/// The same on the module-wide CoilSettings and SizeCode.
void GenerateCoil(TSPCtrlState& CS);

}  // namespace coil
