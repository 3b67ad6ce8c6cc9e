#include "coil/CoilGenerator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "testing/SettingsFixture.h"

namespace coil {
namespace {

float F(double numerator) {
  return static_cast<float>(numerator / 127.0);
}

class CoilGenerator : public SettingsFixture {
 protected:
  // The record starts filled with a byte pattern, so that untouched bytes can be told apart.
  void SetUp() override {
    SettingsFixture::SetUp();
    std::memset(cs_.get(), 0xA5, sizeof(TSPCtrlState));
  }
  const float* P(int u, int v) const { return cs_->CP[u][v]; }

  // The defaults with one combination of size, shape and flags (bit 0 rotated, bit 1
  // crystallized, bit 2 anticlockwise), and the most half turns that the grid allows.
  static void UseCombination(std::int32_t code, std::int32_t shape, int flags) {
    CoilSettings = TCoilSettings{};
    SizeCode = code;
    CoilSettings.Shape = shape;
    CoilSettings.ShapeRotated = flags & 1;
    CoilSettings.ShapeCrystallized = flags & 2;
    CoilSettings.Clockwize = (flags & 4) ? -1 : 1;
    CoilSettings.TotalCoils = MaxHalfTurns(GridSizeForCode(code).RowCount);
  }

  std::unique_ptr<TSPCtrlState> cs_ = std::make_unique<TSPCtrlState>();
};

TEST_F(CoilGenerator, DefaultCoilAtItsExactValues) {
  GenerateCoil(*cs_);
  EXPECT_EQ(cs_->AR, 0);
  EXPECT_EQ(CoilSettings.ZPosTop, 20);
  EXPECT_EQ(CoilSettings.ZPosBottom, 235);
  for (int u = 0; u < 33; ++u) {
    EXPECT_EQ(P(u, 0)[0], F(107)) << u;
    EXPECT_EQ(P(u, 0)[1], 0.0f) << u;
    EXPECT_FALSE(std::signbit(P(u, 0)[1])) << u;
    EXPECT_EQ(P(u, 0)[2], F(-107)) << u;
    EXPECT_EQ(P(u, 32)[0], F(107)) << u;
    EXPECT_NEAR(P(u, 32)[1], 0.0f, 1e-12) << u;  // the sine of 4 pi as computed
    EXPECT_EQ(P(u, 32)[2], F(108)) << u;
    EXPECT_FALSE(std::signbit(P(u, 1)[1])) << u;
  }
  EXPECT_EQ(P(0, 1)[0], F(107));
  EXPECT_EQ(P(0, 1)[2], F(-102));
  EXPECT_EQ(P(8, 1)[0], F(112));
  EXPECT_EQ(P(8, 1)[1], 0.0f);
  EXPECT_EQ(P(8, 1)[2], F(-107));
  EXPECT_EQ(P(8, 2)[0], F(117));
  EXPECT_EQ(P(8, 2)[1], 0.0f);
  EXPECT_EQ(P(8, 2)[2], F(-107));
}

struct ClampCase {
  std::int32_t width, zpos, expected;
};

TEST_F(CoilGenerator, HeightsAreClampedIntoTheBandTheWidthLeaves) {
  const ClampCase cases[] = {{127, 0, 127}, {127, 255, 128}, {50, 10, 50},   {50, 210, 205},
                             {0, 0, 0},     {0, 255, 255},   {20, 100, 100}, {200, 100, 55}};
  for (const ClampCase& c : cases) {
    CoilSettings = TCoilSettings{};
    CoilSettings.WidthTop = c.width;
    CoilSettings.ZPosTop = c.zpos;
    GenerateCoil(*cs_);
    EXPECT_EQ(CoilSettings.ZPosTop, c.expected) << c.width << " " << c.zpos;
    EXPECT_EQ(CoilSettings.ZPosBottom, 235);  // the top clamps leave the bottom alone

    CoilSettings = TCoilSettings{};
    CoilSettings.WidthBottom = c.width;
    CoilSettings.ZPosBottom = c.zpos;
    GenerateCoil(*cs_);
    EXPECT_EQ(CoilSettings.ZPosBottom, c.expected) << c.width << " " << c.zpos;
    EXPECT_EQ(CoilSettings.ZPosTop, 20);  // and the bottom ones the top
  }
}

TEST_F(CoilGenerator, WritesOnlyAROfTheRecordAndTheUsedBlockOfCP) {
  std::vector<unsigned char> before(sizeof(TSPCtrlState));
  std::memcpy(before.data(), cs_.get(), before.size());
  for (std::int32_t code : {0, 1, 2, 3, 4, 5, 6, -1, 42}) {
    std::memset(cs_.get(), 0xA5, sizeof(TSPCtrlState));
    SizeCode = code;
    GenerateCoil(*cs_);
    EXPECT_EQ(cs_->AR, code);
    const TGridSize g = GridSizeForCode(code);
    for (int u = 0; u < g.ProfilePoints; ++u) {
      for (int v = 0; v < g.RowCount; ++v) std::memset(cs_->CP[u][v], 0xA5, sizeof(TVector3f));
    }
    std::memset(&cs_->AR, 0xA5, sizeof cs_->AR);
    EXPECT_EQ(std::memcmp(before.data(), cs_.get(), before.size()), 0) << "size code " << code;
  }
}

// Every size, shape, flag and direction gives finite points and closed rings. Size code 3 has a
// single body row and no interval between body rows: its rows must be finite too.
TEST_F(CoilGenerator, EveryCombinationIsFiniteWithClosedRings) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TGridSize g = GridSizeForCode(code);
    for (std::int32_t shape = -1; shape <= 6; ++shape) {
      for (int flags = 0; flags < 8; ++flags) {
        std::memset(cs_.get(), 0xFF, sizeof(TSPCtrlState));  // NaN in every float
        UseCombination(code, shape, flags);
        GenerateCoil(*cs_);
        for (int v = 0; v < g.RowCount; ++v) {
          for (int u = 0; u < g.ProfilePoints; ++u) {
            for (int c = 0; c < 3; ++c) {
              ASSERT_TRUE(std::isfinite(P(u, v)[c]))
                  << "code " << code << " shape " << shape << " flags " << flags << " u " << u
                  << " v " << v;
            }
          }
          ASSERT_EQ(std::memcmp(P(g.ProfilePoints - 1, v), P(0, v), sizeof(TVector3f)), 0)
              << "code " << code << " row " << v;
        }
      }
    }
  }
}

// A host may run with floating-point traps unmasked: no combination may raise invalid-operation,
// divide-by-zero or overflow, the single body row of the 257 x 5 grid included.
TEST_F(CoilGenerator, RaisesNoFloatingPointException) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    for (std::int32_t shape = -1; shape <= 6; ++shape) {
      for (int flags = 0; flags < 8; ++flags) {
        UseCombination(code, shape, flags);
        std::feclearexcept(FE_ALL_EXCEPT);
        GenerateCoil(*cs_);
        ASSERT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0)
            << "code " << code << " shape " << shape << " flags " << flags;
      }
    }
  }
}

// Each end is flat: its centre point, half ring and outermost body ring lie in the vertical plane
// through the z axis at that end's angle, around one centre.
TEST_F(CoilGenerator, EndCapsLieInThePlaneOfTheirBodyRing) {
  for (std::int32_t code : {0, 1, 4, 6}) {
    for (std::int32_t d : {1, -1}) {
      SizeCode = code;
      CoilSettings = TCoilSettings{};
      CoilSettings.Clockwize = d;
      CoilSettings.TotalCoils = 3;
      GenerateCoil(*cs_);
      const TGridSize g = GridSizeForCode(code);
      const int last = g.RowCount - 3;
      const float* centre = P(0, g.RowCount - 1);
      const double theta = std::atan2(centre[1], centre[0]);
      for (int v : {last, g.RowCount - 2, g.RowCount - 1}) {
        for (int u = 0; u < g.ProfilePoints; ++u) {
          const double off = -std::sin(theta) * P(u, v)[0] + std::cos(theta) * P(u, v)[1];
          EXPECT_NEAR(off, 0.0, 1e-6) << "code " << code << " d " << d << " row " << v;
        }
      }
      EXPECT_NEAR(std::hypot(centre[0], centre[1]), 107 / 127.0, 1e-6);
      for (int u = 0; u < g.ProfilePoints; ++u) EXPECT_NEAR(P(u, 2)[1], 0.0, 1e-6);
    }
  }
}

TEST_F(CoilGenerator, AnticlockwiseIsTheMirrorImageWithTheProfileReversed) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TGridSize g = GridSizeForCode(code);
    SizeCode = code;
    CoilSettings = TCoilSettings{};
    CoilSettings.TotalCoils = MaxHalfTurns(g.RowCount);
    GenerateCoil(*cs_);
    auto clockwise = std::make_unique<TSPCtrlState>(*cs_);
    CoilSettings.Clockwize = -1;
    GenerateCoil(*cs_);
    for (int v = 0; v < g.RowCount; ++v) {
      for (int u = 0; u < g.ProfilePoints; ++u) {
        const float* mirrored = clockwise->CP[g.ProfilePoints - 1 - u][v];
        EXPECT_NEAR(P(u, v)[0], -mirrored[0], 1e-6) << code << " " << u << " " << v;
        EXPECT_NEAR(P(u, v)[1], mirrored[1], 1e-6) << code << " " << u << " " << v;
        EXPECT_NEAR(P(u, v)[2], mirrored[2], 1e-6) << code << " " << u << " " << v;
      }
    }
  }
}

TEST_F(CoilGenerator, ZeroWidthPutsTheEndOntoTheCentreLine) {
  CoilSettings.WidthTop = 0;
  CoilSettings.WidthBottom = 0;
  GenerateCoil(*cs_);
  for (int v = 0; v < 33; ++v) {
    for (int u = 1; u < 33; ++u) {
      EXPECT_EQ(std::memcmp(P(u, v), P(0, v), sizeof(TVector3f)), 0) << u << " " << v;
    }
  }
  EXPECT_EQ(P(0, 0)[2], F(-127));  // ZPosTop 0 is no longer raised
}

// The 257 x 5 grid: one body row, which takes the top end's factors at angle 0; the bottom cap
// takes the same angle with the bottom end's factors.
TEST_F(CoilGenerator, SingleBodyRowOfThe257By5Grid) {
  SizeCode = 3;
  CoilSettings.TotalCoils = 1;
  CoilSettings.WidthBottom = 40;
  CoilSettings.DiameterBottom = 100;
  GenerateCoil(*cs_);
  EXPECT_EQ(P(0, 2)[0], F(107));
  EXPECT_EQ(P(0, 2)[2], F(-107 + 10));  // top of the full-width ring at the top end
  EXPECT_EQ(P(64, 2)[0], F(117));
  EXPECT_EQ(P(0, 4)[0], F(50));
  EXPECT_EQ(P(0, 4)[1], 0.0f);
  EXPECT_EQ(P(0, 4)[2], F(235 - 127 - 20));
  EXPECT_EQ(P(64, 3)[0], F(60));
}

// The body row halfway along a coil whose every factor differs between its ends: its frame and
// its points, from the formulas, so that a change of the sweep says what moved.
TEST_F(CoilGenerator, TheMiddleBodyRowSitsWhereTheFormulasPutIt) {
  CoilSettings.TotalCoils = 6;
  CoilSettings.WidthTop = 20;
  CoilSettings.WidthBottom = 60;
  CoilSettings.ZPosTop = 40;
  CoilSettings.ZPosBottom = 190;
  CoilSettings.DiameterTop = 100;
  CoilSettings.DiameterBottom = 200;
  for (std::int32_t d : {1, -1}) {
    CoilSettings.Clockwize = d;
    GenerateCoil(*cs_);
    TRowFrames frames;
    RowFrames(CoilSettings, 0, frames);
    // 33 rows: body rows 2..30, N = 28 intervals; row 16 is j = 14, half way.
    const TRowFrame& middle = frames[16];
    EXPECT_DOUBLE_EQ(middle.theta, d * std::numbers::pi * 6 * 14 / 28);  // 3 pi
    EXPECT_DOUBLE_EQ(middle.rho, 75 / 127.0);                            // the mean of 50 and 100
    EXPECT_DOUBLE_EQ(middle.w, 20 / 127.0);                              // of 10 and 30
    EXPECT_DOUBLE_EQ(middle.h, -12 / 127.0);                             // of -87 and 63
    // Point 0 tops the ring; point 8 is its side along the a axis, which cos 3 pi = -1 turns
    // towards the axis for d = 1 and outwards for d = -1.
    EXPECT_NEAR(P(0, 16)[0], -d * 75 / 127.0, 1e-6) << d;
    EXPECT_NEAR(P(0, 16)[1], 0.0, 1e-6) << d;
    EXPECT_NEAR(P(0, 16)[2], 8 / 127.0, 1e-6) << d;
    EXPECT_NEAR(P(8, 16)[0], (-d * 75 - 20) / 127.0, 1e-6) << d;
    EXPECT_NEAR(P(8, 16)[1], 0.0, 1e-6) << d;
    EXPECT_NEAR(P(8, 16)[2], -12 / 127.0, 1e-6) << d;
  }
}

// One fingerprint of every float that every size, shape, flag and direction produces. It is the
// same constant in the Linux and the Windows build: both targets compute the same bits.
TEST_F(CoilGenerator, OutputIsBitForBitTheSameOnEveryTarget) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TGridSize g = GridSizeForCode(code);
    for (std::int32_t shape = 0; shape <= 6; ++shape) {
      for (int flags = 0; flags < 8; ++flags) {
        UseCombination(code, shape, flags);
        CoilSettings.WidthBottom = 60;
        CoilSettings.DiameterBottom = 90;
        GenerateCoil(*cs_);
        for (int u = 0; u < g.ProfilePoints; ++u) {
          const auto* bytes = reinterpret_cast<const unsigned char*>(cs_->CP[u]);
          for (std::size_t i = 0; i < g.RowCount * sizeof(TVector3f); ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
          }
        }
      }
    }
  }
  EXPECT_EQ(hash, 7318724016483616458ull);
}

}  // namespace
}  // namespace coil
