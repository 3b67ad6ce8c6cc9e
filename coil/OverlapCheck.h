// FindTurnOverlaps: where the coil's tube runs into itself; GatherOverlaps, what it counts as
// an overlap and as one stretch.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "coil/CoilSettings.h"

namespace coil {

enum class TOverlapKind {
  NeighbouringTurns,  // a ring meets the ring one turn further along
  Axis,               // a ring reaches across the coil's axis, where the rings around it meet
};

/// A stretch of the coil whose rings overlap. Positions are in turns from the top end; lengths
/// are in steps of 1/127, taken where the overlap is deepest.
struct TTurnOverlap {
  TOverlapKind kind;
  double fromTurn;
  double toTurn;
  double width;     // turns: the tube across both rings along the line between their centres;
                    // axis: how far the tube reaches from its centre line towards the axis
  double distance;  // turns: between the two rings' centres; axis: from the centre line to it
};

/// The overlaps of the coil that `settings` (as the generator leaves them) and `sizeCode` give,
/// those between turns first.
std::vector<TTurnOverlap> FindTurnOverlaps(const TCoilSettings& settings, std::int32_t sizeCode);

/// The tube's width across two rings, or towards the axis, and the distance it has to clear
/// there, in coordinate units.
struct TOverlapMeasure {
  double width;
  double distance;
};

/// The stretches of `kind` among the samples i = 0 .. samples, spread evenly over a coil of
/// `turns` turns and `rings` body row intervals, where measure(i, m) gives a width over the
/// distance by more than the generator's rounding (it returns false where there is nothing to
/// compare). Stretches less than one ring apart are one. FindTurnOverlaps gathers both kinds
/// with it.
std::vector<TTurnOverlap> GatherOverlaps(
    TOverlapKind kind, std::int32_t samples, std::int32_t rings, double turns,
    const std::function<bool(std::int32_t, TOverlapMeasure&)>& measure);

}  // namespace coil
