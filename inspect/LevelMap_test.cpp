#include "inspect/LevelMap.h"

#include <gtest/gtest.h>

#include <string>

#include "inspect/CoilSurface.h"
#include "inspect/LevelError.h"
#include "inspect/PrimScale.h"
#include "testing/CaseNames.h"
#include "testing/inspect/CoilMeshes.h"

namespace coil {
namespace {

struct TCoverCase {
  std::string name;
  TCoilSettings settings;
  std::int32_t code;
  TLevel level;
  bool covers;
};

// Where a level's faces lie along a round tube, their parameters cover it; where they do not
// follow its pieces, the map says so, and the error is searched over the whole tube instead.
const TCoverCase kCoverCases[] = {
    {"default, high", TCoilSettings{}, 0, TLevel::High, true},
    {"default, medium", TCoilSettings{}, 0, TLevel::Medium, true},
    {"eight by one hundred twenty-eight, medium", TCoilSettings{}, 5, TLevel::Medium, true},
    // Its faces reach from a cap's centre into the body.
    {"default, low", TCoilSettings{}, 0, TLevel::Low, false},
    // Its faces cut across the polygon's corners.
    {"square, high", TCoilSettings{.Shape = 2}, 0, TLevel::High, false},
    // A tube that runs into itself turn after turn.
    {"folded, high", TCoilSettings{.TotalCoils = 82, .WidthTop = 127, .WidthBottom = 127}, 5,
     TLevel::High, false},
};

// Whether (u, v) lies in the triangle of a part's parameters.
bool Inside(const TMappedPart& part, double u, double v) {
  const auto& c = part.corners;
  double sign = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& a = c[k].at;
    const auto& b = c[(k + 1) % 3].at;
    const double cross = (b[0] - a[0]) * (v - a[1]) - (b[1] - a[1]) * (u - a[0]);
    if (cross * sign < 0) return false;
    if (cross != 0) sign = cross;
  }
  return true;
}

class LevelMapOf : public testing::TestWithParam<TCoverCase> {};

// Where the map says that it covers the tube, every point of a fine grid of each piece's
// parameters lies in the triangle of some face mapped onto that piece (v taken around a piece
// that closes on itself), so that the map's bound holds over the whole tube.
TEST_P(LevelMapOf, CoversTheTubeOnlyWhereEveryParameterLiesInAFace) {
  const TCoverCase& c = GetParam();
  const auto meshes = testing_inspect::ConsumerMeshesOf(c.settings, c.code);
  const TCoilSurface coil(c.settings, {});
  TLevelMap map;
  TWorkBudget budget{kLevelWork};
  map.Map(meshes->At(c.level), RelativeScale(coil.Scale()), coil.CoarseTube(), budget);
  ASSERT_EQ(map.Covers(), c.covers);
  if (!c.covers) return;

  const TParametricSurface& tube = coil.CoarseTube().Surface();
  constexpr int kSteps = 40;
  for (std::int32_t piece = 0; piece < tube.Pieces(); ++piece) {
    const TParamRect d = tube.Domain(piece);
    const double period = d.v1 - d.v0;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; j <= kSteps; ++j) {
        const double u = d.u0 + (d.u1 - d.u0) * (i + 0.37) / (kSteps + 1);
        const double v = d.v0 + period * (j + 0.61) / (kSteps + 1);
        bool found = false;
        for (const TMappedPart& face : map.Faces()) {
          if (face.piece != piece) continue;
          for (const double turn : {0.0, period, -period}) {
            if (turn != 0 && !tube.ClosesAroundV(piece)) continue;
            found = found || Inside(face, u, v + turn);
          }
          if (found) break;
        }
        ASSERT_TRUE(found) << "piece " << piece << " at (" << u << ", " << v << ")";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelMapOf, testing::ValuesIn(kCoverCases), CaseName<TCoverCase>);

}  // namespace
}  // namespace coil
