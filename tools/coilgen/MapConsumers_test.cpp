// The sculpt map that coilgen writes, read back from the file as the programs that use sculpt
// maps read it: the viewer at each level of detail and the physics mesher must find the coil.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/SculptConsumer.h"
#include "testing/coilgen/TestFiles.h"
#include "tools/coilgen/Options.h"

namespace coil {
namespace {

constexpr double kLevel = 1 / 255.0;  // one step of a channel, as a consumer decodes it

TPoint operator-(const TPoint& a, const TPoint& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
TPoint operator+(const TPoint& a, const TPoint& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
TPoint operator*(double k, const TPoint& a) {
  return {k * a[0], k * a[1], k * a[2]};
}
double Dot(const TPoint& a, const TPoint& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The point of triangle abc nearest to p: the triangle's plane, or failing that its edges.
double DistanceToTriangle(const TPoint& p, const TPoint& a, const TPoint& b, const TPoint& c) {
  const auto toSegment = [&](const TPoint& s, const TPoint& e) {
    const TPoint d = e - s;
    const double length = Dot(d, d);
    const double k = length > 0 ? std::clamp(Dot(p - s, d) / length, 0.0, 1.0) : 0.0;
    const TPoint q = s + k * d - p;
    return std::sqrt(Dot(q, q));
  };
  const TPoint ab = b - a, ac = c - a, ap = p - a;
  const double d00 = Dot(ab, ab), d01 = Dot(ab, ac), d11 = Dot(ac, ac);
  const double det = d00 * d11 - d01 * d01;
  if (det > 1e-18) {
    const double d20 = Dot(ap, ab), d21 = Dot(ap, ac);
    const double beta = (d11 * d20 - d01 * d21) / det, gamma = (d00 * d21 - d01 * d20) / det;
    if (beta >= 0 && gamma >= 0 && beta + gamma <= 1) {
      const TPoint q = a + beta * ab + gamma * ac - p;
      return std::sqrt(Dot(q, q));
    }
  }
  return std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
}

// The grid as the consumer's coordinates put it: coordinate c is on the map as channel
// 127 c + 127, which decodes to that over 255, less a half.
class TGridSurface {
 public:
  TGridSurface(const std::vector<std::array<float, 3>>& points, TGridSize grid) : grid_(grid) {
    for (const auto& p : points) {
      points_.push_back({(127.0 * p[0] + 127) / 255 - 0.5, (127.0 * p[1] + 127) / 255 - 0.5,
                         (127.0 * p[2] + 127) / 255 - 0.5});
    }
  }

  const TPoint& At(std::int32_t u, std::int32_t v) const {
    return points_[static_cast<std::size_t>(u) * grid_.RowCount + v];
  }

  /// How far p is from the surface: the cells as bilinear patches, each cut into fine triangles.
  double Distance(const TPoint& p) const {
    double best = std::numeric_limits<double>::infinity();
    for (std::int32_t u = 0; u + 1 < grid_.ProfilePoints; ++u) {
      for (std::int32_t v = 0; v + 1 < grid_.RowCount; ++v) {
        const TPoint corners[] = {At(u, v), At(u + 1, v), At(u, v + 1), At(u + 1, v + 1)};
        if (BoxDistance(p, corners) < best) best = std::min(best, PatchDistance(p, corners));
      }
    }
    return best;
  }

 private:
  static double BoxDistance(const TPoint& p, const TPoint (&corners)[4]) {
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
      double low = corners[0][c], high = corners[0][c];
      for (const TPoint& q : corners) low = std::min(low, q[c]), high = std::max(high, q[c]);
      const double outside = std::max({low - p[c], p[c] - high, 0.0});
      sum += outside * outside;
    }
    return std::sqrt(sum);
  }

  static double PatchDistance(const TPoint& p, const TPoint (&corners)[4]) {
    constexpr int kCuts = 4;
    const auto at = [&](int i, int j) {
      const double s = double(i) / kCuts, t = double(j) / kCuts;
      return (1 - s) * (1 - t) * corners[0] + s * (1 - t) * corners[1] + (1 - s) * t * corners[2] +
             s * t * corners[3];
    };
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kCuts; ++i) {
      for (int j = 0; j < kCuts; ++j) {
        best = std::min({best, DistanceToTriangle(p, at(i, j), at(i + 1, j), at(i + 1, j + 1)),
                         DistanceToTriangle(p, at(i, j), at(i + 1, j + 1), at(i, j + 1))});
      }
    }
    return best;
  }

  TGridSize grid_;
  std::vector<TPoint> points_;
};

double LargestChannelDifference(const TPoint& a, const TPoint& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool IsPowerOfTwo(std::uint32_t n) {
  return n > 0 && (n & (n - 1)) == 0;
}

using TMapCase = std::tuple<std::int32_t, std::int32_t, bool>;  // size code, shape, anticlockwise

class SculptMapAsConsumersReadIt : public testing::TestWithParam<TMapCase> {
 protected:
  void SetUp() override {
    const auto [sizeCode, shape, anticlockwise] = GetParam();
    grid_ = GridSizeForCode(sizeCode);
    std::vector<std::string> args{"--size",      SizeLabel(sizeCode),
                                  "--shape",     ShapeName(shape),
                                  "--png",       dir_.File("map.png"),
                                  "--grid",      dir_.File("grid"),
                                  "--width-top", "40"};
    if (anticlockwise) args.push_back("--anticlockwise");
    const TProcessResult run = RunProcess(COILGEN_COMMAND, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const TDecodedPng png = DecodePng(ReadFile(dir_.File("map.png")));
    ASSERT_TRUE(png.ok);
    map_ = png.image;
    surface_ = std::make_unique<TGridSurface>(ParseGrid(ReadFile(dir_.File("grid"))), grid_);
  }

  TScratchDir dir_;
  TGridSize grid_{};
  TImage map_;
  std::unique_ptr<TGridSurface> surface_;
};

TEST_P(SculptMapAsConsumersReadIt, IsUploadedAsItIs) {
  // Sides that are powers of two are not resized, and the area allows a lossless upload.
  EXPECT_TRUE(IsPowerOfTwo(map_.width)) << map_.width;
  EXPECT_TRUE(IsPowerOfTwo(map_.height)) << map_.height;
  EXPECT_LE(map_.width * map_.height, 128 * 128);
}

TEST_P(SculptMapAsConsumersReadIt, GivesTheGridPointsAtFullDetail) {
  for (const TConsumerMesh& mesh : {ViewerMesh(map_, kDetailSides[0]), PhysicsMesh(map_)}) {
    ASSERT_EQ(mesh.columns, grid_.ProfilePoints);
    ASSERT_EQ(mesh.rows, grid_.RowCount);
    for (std::int32_t j = 0; j < mesh.rows; ++j) {
      for (std::int32_t i = 0; i < mesh.columns; ++i) {
        // Within the rounding to a channel step, and a little for the closing point of the ring,
        // which the generator computes apart from the first.
        EXPECT_LE(LargestChannelDifference(mesh.At(i, j), surface_->At(i, j)), 0.5 * kLevel + 1e-6)
            << "vertex " << i << "," << j;
      }
    }
  }
}

TEST_P(SculptMapAsConsumersReadIt, LiesOnTheGridsSurfaceAtEveryLowerDetail) {
  for (std::size_t level = 1; level < kDetailSides.size(); ++level) {
    const TConsumerMesh mesh = ViewerMesh(map_, kDetailSides[level]);
    for (std::int32_t j = 0; j < mesh.rows; ++j) {
      for (std::int32_t i = 0; i < mesh.columns; ++i) {
        EXPECT_LE(surface_->Distance(mesh.At(i, j)), kLevel)
            << "side " << kDetailSides[level] << ", vertex " << i << "," << j;
      }
    }
  }
}

// At full detail, where the mesh is the coil. (The lower details of a grid of few rows join rings
// that lie turns apart by faces that cut across the coil: they enclose no volume to speak of.)
TEST_P(SculptMapAsConsumersReadIt, FacesOutwards) {
  // With one body ring (256x4) the two caps lie on each other and nothing is enclosed.
  if (grid_.RowCount < 6) GTEST_SKIP() << "a flat coil";
  EXPECT_GT(SignedVolume(ViewerFaces(ViewerMesh(map_, kDetailSides[0]))), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(SizesShapesAndDirections, SculptMapAsConsumersReadIt,
                         testing::Combine(testing::Range(0, kSizeCodeCount),
                                          testing::Values(0, 2, 4), testing::Bool()));

}  // namespace
}  // namespace coil
