#include "inspect/Hausdorff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "inspect/LevelSurface.h"

namespace coil {
namespace {

constexpr double kRadius = 0.3;

std::vector<std::array<TVec, 3>> Octahedron(double r) {
  const TVec x{r, 0, 0}, y{0, r, 0}, z{0, 0, r};
  std::vector<std::array<TVec, 3>> faces;
  for (const double sx : {-1.0, 1.0}) {
    for (const double sy : {-1.0, 1.0}) {
      for (const double sz : {-1.0, 1.0}) faces.push_back({sx * x, sy * y, sz * z});
    }
  }
  return faces;
}

std::vector<std::array<TVec, 3>> Cube(double half) {
  std::vector<std::array<TVec, 3>> faces;
  for (int axis = 0; axis < 3; ++axis) {
    for (const double side : {-half, half}) {
      const auto corner = [&](double s, double t) {
        const double c[3] = {axis == 0 ? side : s, axis == 1 ? side : (axis == 0 ? s : t),
                             axis == 2 ? side : t};
        return TVec{c[0], c[1], c[2]};
      };
      faces.push_back({corner(-half, -half), corner(half, -half), corner(half, half)});
      faces.push_back({corner(-half, -half), corner(half, half), corner(-half, half)});
    }
  }
  return faces;
}

// Against answers known in closed form: a polyhedron with its corners on a sphere lies farthest
// from it at the middles of its faces, as far as the sphere bulges there; a point at the centre
// lies a radius from every point of the sphere.
TEST(HausdorffDistance, OfPolyhedraInASphereIsItsBulgeOverTheirFaces) {
  const TEllipsoidSurface sphere({kRadius, kRadius, kRadius}, 1.0 / 255 / 16);
  const TPatchTree sphereTree(sphere);
  const struct {
    const char* name;
    std::vector<std::array<TVec, 3>> faces;
    double distance;
  } cases[] = {
      {"octahedron", Octahedron(kRadius), kRadius * (1 - 1 / std::sqrt(3.0))},
      {"cube", Cube(kRadius / std::sqrt(3.0)), kRadius * (1 - 1 / std::sqrt(3.0))},
      {"centre", {{TVec{0, 0, 0}, TVec{0, 0, 0}, TVec{0, 0, 0}}}, kRadius},
  };
  for (const auto& c : cases) {
    const TTriangleSurface faces(c.faces);
    const TPatchTree faceTree(faces);
    EXPECT_NEAR(HausdorffDistance(sphereTree, faceTree), c.distance, 1e-4 * c.distance) << c.name;
    EXPECT_NEAR(HausdorffDistance(faceTree, sphereTree), c.distance, 1e-4 * c.distance) << c.name;
  }
}

// One way only: the cube's corners lie on the sphere, so from the cube the farthest are the
// middles of its faces; from a sphere twice as large, its points lie a radius beyond the cube's.
TEST(FarthestDistance, IsTakenFromTheFirstSurface) {
  const TEllipsoidSurface large({2 * kRadius, 2 * kRadius, 2 * kRadius}, 1.0 / 255 / 16);
  const TPatchTree largeTree(large);
  const TTriangleSurface cube(Cube(kRadius / std::sqrt(3.0)));
  const TPatchTree cubeTree(cube);
  // The cube's face middles, kRadius / sqrt(3) from the centre, are the farthest from the sphere.
  EXPECT_NEAR(FarthestDistance(cubeTree, largeTree), kRadius * (2 - 1 / std::sqrt(3.0)), 1e-4);
  // The sphere's points over the cube's corners are the nearest; over its face middles the
  // farthest.
  EXPECT_NEAR(FarthestDistance(largeTree, cubeTree), kRadius * (2 - 1 / std::sqrt(3.0)), 1e-4);
  // A floor above the answer is the answer: there is nothing farther.
  EXPECT_EQ(FarthestDistance(cubeTree, largeTree, 1.0), 1.0);
}

}  // namespace
}  // namespace coil
