// TSPCtrlState: the host's sculpt state record, shared with the host byte for byte.
//
// The layout is fixed by the host: 32-bit little-endian integers, IEEE single floats, one-byte
// booleans, 4-byte alignment. Every type here has the same size on the 64-bit Linux build and the
// 32-bit Windows build, and the checks below hold on both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace coil {

constexpr int kGridSide = 257;  // the largest grid, 257 x 257 points

using TVector3f = float[3];                              // x, y, z
using TControlPoints = TVector3f[kGridSide][kGridSide];  // [u][v]: u around the tube, v along it
using TSelectedPoints = bool[kGridSide][kGridSide];

struct TSPCtrlState {
  std::int32_t AR;     // grid size code
  std::int32_t Count;  // the host's
  TVector3f GP;        // the host's
  TControlPoints CP;   // the control points
  TControlPoints DP;   // the host's second grid
  TSelectedPoints SP;  // the host's selection flags
};

static_assert(sizeof(float) == 4 && sizeof(bool) == 1);
static_assert(sizeof(TVector3f) == 12);
static_assert(sizeof(TControlPoints) == 792588);
static_assert(sizeof(TSelectedPoints) == 66049);
static_assert(alignof(TSPCtrlState) == 4);
static_assert(offsetof(TSPCtrlState, AR) == 0);
static_assert(offsetof(TSPCtrlState, Count) == 4);
static_assert(offsetof(TSPCtrlState, GP) == 8);
static_assert(offsetof(TSPCtrlState, CP) == 20);
static_assert(offsetof(TSPCtrlState, DP) == 792608);
static_assert(offsetof(TSPCtrlState, SP) == 1585196);
static_assert(sizeof(TSPCtrlState) == 1651248);

}  // namespace coil
