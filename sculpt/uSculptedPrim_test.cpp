#include "sculpt/uSculptedPrim.h"

#include <gtest/gtest.h>

#include <memory>

namespace coil {
namespace {

// The sizes and field offsets are checked at compile time; this pins the element addressing of
// CP that the host relies on: 20 + 3084 u + 12 v + 4 c.
TEST(SculptedPrim, ControlPointAddressing) {
  auto cs = std::make_unique<TSPCtrlState>();
  const auto* base = reinterpret_cast<const char*>(cs.get());
  struct Case {
    int u, v, c;
  };
  for (const Case& k : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 2}, Case{32, 32, 1},
                        Case{256, 256, 2}}) {
    const auto* p = reinterpret_cast<const char*>(&cs->CP[k.u][k.v][k.c]);
    EXPECT_EQ(p - base, 20 + 3084 * k.u + 12 * k.v + 4 * k.c) << k.u << "," << k.v << "," << k.c;
  }
  EXPECT_EQ(reinterpret_cast<const char*>(&cs->SP[256][256]) - base, 1585196 + 66048);
}

}  // namespace
}  // namespace coil
