// FindTurnOverlaps: where the coil's tube runs into itself.
#pragma once

#include <cstdint>
#include <string>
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

/// One line for the user, without the program's name.
std::string DescribeOverlap(const TTurnOverlap& overlap);

}  // namespace coil
