#include "mesh/CoilMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "coil/CoilGenerator.h"
#include "coil/Vector.h"

namespace coil {
namespace {

TVec ToVec(const float* p) {
  return {p[0], p[1], p[2]};
}
double Tet(TVec a, TVec b, TVec c) {
  return Dot(a, Cross(b, c)) / 6;
}

struct TCase {
  std::int32_t sizeCode;
  std::int32_t shape = 0;
  std::int32_t clockwize = 1;
  bool rotated = false;
  bool crystallized = false;
  std::int32_t halfTurns = 1;
  std::int32_t widthTop = 20;
  std::int32_t widthBottom = 20;
};

void PrintTo(const TCase& c, std::ostream* os) {
  *os << "size " << c.sizeCode << " shape " << c.shape << " d " << c.clockwize
      << (c.rotated ? " rotated" : "") << (c.crystallized ? " crystallized" : "") << " T "
      << c.halfTurns << " widths " << c.widthTop << "/" << c.widthBottom;
}

struct TGenerated {
  std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  TGridSize grid{};
  TCoilMesh Mesh() const { return BuildCoilMesh(*record, settings); }
};

TGenerated Generate(const TCase& c) {
  TGenerated g;
  TCoilSettings& s = g.settings;
  s.Shape = c.shape;
  s.Clockwize = c.clockwize;
  s.ShapeRotated = c.rotated;
  s.ShapeCrystallized = c.crystallized;
  s.TotalCoils = c.halfTurns;
  s.WidthTop = c.widthTop;
  s.WidthBottom = c.widthBottom;
  GenerateCoil(*g.record, s, c.sizeCode);
  g.grid = GridSizeForCode(c.sizeCode);
  return g;
}

// The volume of the raw grid, each cell's two halvings averaged: computed without welding.
double GridVolume(const TGenerated& g) {
  double volume = 0;
  for (std::int32_t u = 0; u + 1 < g.grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < g.grid.RowCount; ++v) {
      const auto c = CellCorners(u, v);
      TVec p[4];
      for (int k = 0; k < 4; ++k) p[k] = ToVec(g.record->CP[c[k].u][c[k].v]);
      volume += (Tet(p[0], p[1], p[2]) + Tet(p[0], p[2], p[3]) + Tet(p[0], p[1], p[3]) +
                 Tet(p[1], p[2], p[3])) /
                2;
    }
  }
  return volume;
}

// Every directed edge once and its reverse once: a closed surface, oriented throughout. An Euler
// characteristic of 2 says it is one sphere-like piece.
void ExpectClosed(const TCoilMesh& mesh, long eulerCharacteristic = 2) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  for (const TMeshTriangle& t : mesh.triangles) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t a = t[k].position, b = t[(k + 1) % 3].position;
      ASSERT_NE(a, b);
      ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    ASSERT_EQ(count, 1) << edge.first << "-" << edge.second;
    ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
  }
  const auto V = static_cast<long>(mesh.positions.size());
  const auto E = static_cast<long>(edges.size() / 2);
  const auto F = static_cast<long>(mesh.triangles.size());
  EXPECT_EQ(V - E + F, eulerCharacteristic);
}

class CoilMeshOf : public testing::TestWithParam<TCase> {};

TEST_P(CoilMeshOf, IsAClosedSurfaceOfDistinctPointsEnclosingTheGridsVolume) {
  const TGenerated g = Generate(GetParam());
  const TCoilMesh mesh = g.Mesh();
  ExpectClosed(mesh);
  std::set<TMeshVector> distinct(mesh.positions.begin(), mesh.positions.end());
  EXPECT_EQ(distinct.size(), mesh.positions.size());
  const double gridVolume = GridVolume(g);
  ASSERT_GT(gridVolume, 0);
  EXPECT_NEAR(EnclosedVolume(mesh), gridVolume, gridVolume * 1e-2);
  EXPECT_FALSE(EnclosesNothing(mesh));
  // The volume of the grid's cells cut as the mesh cuts them, without building it.
  EXPECT_NEAR(coil::GridVolume(g.record->CP, g.grid), EnclosedVolume(mesh), gridVolume * 1e-9);
}

TEST_P(CoilMeshOf, HasUnitNormalsOutwardsOneACapAndOneASideAtEachPoint) {
  const TGenerated g = Generate(GetParam());
  const TCoilMesh mesh = g.Mesh();
  for (const TMeshVector& n : mesh.normals) {
    EXPECT_NEAR(std::sqrt(Dot(ToVec(n.data()), ToVec(n.data()))), 1.0, 1e-6);
  }
  std::map<std::uint32_t, std::set<std::uint32_t>> normalsAt;  // position -> its normals
  for (const TMeshTriangle& t : mesh.triangles) {
    const TVec facet = ToVec(FacetNormal(mesh.positions, t).data());
    for (const TMeshCorner& c : t) {
      // Outwards: never more than a right angle from the face's own normal.
      EXPECT_GT(Dot(ToVec(mesh.normals[c.normal].data()), facet), 0.0);
      normalsAt[c.position].insert(c.normal);
    }
  }
  // A cap centre has its cap's one normal; a point where a cap meets the side has that and the
  // side's; a point inside the side has one normal for all its triangles. Point 0 of a ring is a
  // corner of every polygon, where two sides meet, each with a normal of its own.
  const TGridPoint centre{0, 0}, rim{0, 2}, side{0, g.grid.RowCount / 2};
  std::map<TMeshVector, std::uint32_t> positionOf;
  for (std::uint32_t i = 0; i < mesh.positions.size(); ++i) positionOf[mesh.positions[i]] = i;
  const auto at = [&](TGridPoint p) {
    const float* q = g.record->CP[p.u][p.v];
    return normalsAt[positionOf.at({q[0], q[1], q[2]})].size();
  };
  if (GetParam().widthTop == 0) return;  // the top end is a tip, not a cap
  const std::size_t sides = GetParam().shape > 0 ? 2 : 1;
  EXPECT_EQ(at(centre), 1u);
  if (g.grid.RowCount > 5) {
    EXPECT_EQ(at(rim), 1 + sides);
    EXPECT_EQ(at(side), sides);
  }
}

// Around a body ring, a circle's points have one normal each; a polygon's have two where the
// ring turns a corner (one for each side that meets there) and one along a side; and the normals
// that one side has at one ring lie close together, flat across the tube.
TEST_P(CoilMeshOf, SplitsTheNormalsOfTheSideAtThePolygonsCornersOnly) {
  const TGenerated g = Generate(GetParam());
  const TCoilMesh mesh = g.Mesh();
  const std::int32_t P = g.grid.ProfilePoints, v = g.grid.RowCount / 2;
  if (g.grid.RowCount <= 7) return;  // no ring away from the caps
  std::map<TMeshVector, std::uint32_t> positionOf;
  for (std::uint32_t i = 0; i < mesh.positions.size(); ++i) positionOf[mesh.positions[i]] = i;
  std::map<std::uint32_t, std::set<std::uint32_t>> normalsAt;  // position -> its normals
  for (const TMeshTriangle& t : mesh.triangles) {
    for (const TMeshCorner& c : t) normalsAt[c.position].insert(c.normal);
  }
  // The ring's distinct points, in order.
  std::vector<TMeshVector> ring;
  for (std::int32_t u = 0; u + 1 < P; ++u) {
    const float* q = g.record->CP[u][v];
    const TMeshVector p{q[0], q[1], q[2]};
    if (ring.empty() || p != ring.back()) ring.push_back(p);
  }
  if (ring.back() == ring.front()) ring.pop_back();
  const std::size_t n = ring.size();
  for (std::size_t j = 0; j < n; ++j) {
    const TVec in = ToVec(ring[j].data()) - ToVec(ring[(j + n - 1) % n].data());
    const TVec out = ToVec(ring[(j + 1) % n].data()) - ToVec(ring[j].data());
    const TVec turn = Cross(Normalized(in), Normalized(out));
    const bool corner = GetParam().shape > 0 && Dot(turn, turn) > 0.01;
    EXPECT_EQ(normalsAt.at(positionOf.at(ring[j])).size(), corner ? 2u : 1u)
        << "point " << j << " of ring " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Coils, CoilMeshOf,
    testing::Values(TCase{0}, TCase{1, 1}, TCase{2, 2, -1, true}, TCase{4, 3, 1, false, true, 12},
                    TCase{5, 4, -1, true, true, 40}, TCase{6, 6, 1, false, true, 80},
                    TCase{6, 6, -1, true, false, 3}, TCase{0, 2, 1, false, true, 4, 60, 10},
                    TCase{0, 5, -1, false, false, 4, 0, 30},
                    TCase{4, 0, 1, false, false, 6, 90, 0}));

TEST(CoilMesh, KeepsApartTheTurnsThatMeetAtAPoint) {
  // These turns run into each other, and three points of one turn are bit for bit points of
  // another: welded, the surface would be pinched there.
  const TGenerated g = Generate({4, 0, 1, false, false, 20, 90, 0});
  const TCoilMesh mesh = g.Mesh();
  ExpectClosed(mesh);
  const std::set<TMeshVector> distinct(mesh.positions.begin(), mesh.positions.end());
  EXPECT_EQ(distinct.size() + 3, mesh.positions.size());
}

TEST(CoilMesh, OfACircleHasOneTriangleACellAtTheEndsAndTwoElsewhere) {
  const TGenerated g = Generate({0});
  const TCoilMesh mesh = g.Mesh();
  EXPECT_EQ(mesh.triangles.size(), 2u * 32 * 31);
  EXPECT_EQ(mesh.positions.size(), 32u * 31 + 2);  // closing column and end rows welded
}

TEST(CoilMesh, TakesEachCornersTextureCoordinateFromItsGridPoint) {
  const TGenerated g = Generate({1});
  const TCoilMesh mesh = g.Mesh();
  EXPECT_EQ(MapTexCoord({64, 16}, g.grid), (TMeshTexCoord{1.0f, 1.0f}));
  EXPECT_EQ(MapTexCoord({16, 4}, g.grid), (TMeshTexCoord{0.25f, 0.25f}));
  // Cell (0, 1) is cut from (1, 1) to (0, 2): its first triangle is (0, 1), (1, 1), (0, 2).
  const TMeshTriangle& t = mesh.triangles[1];
  EXPECT_EQ(mesh.texCoords[t[0].texCoord], MapTexCoord({0, 1}, g.grid));
  EXPECT_EQ(mesh.texCoords[t[1].texCoord], MapTexCoord({1, 1}, g.grid));
  EXPECT_EQ(mesh.texCoords[t[2].texCoord], MapTexCoord({0, 2}, g.grid));
  // Every corner's texture coordinate is that of a grid point at the corner's position.
  for (const TMeshTriangle& triangle : mesh.triangles) {
    for (const TMeshCorner& c : triangle) {
      const TMeshTexCoord st = mesh.texCoords[c.texCoord];
      const TGridPoint p{static_cast<std::int32_t>(std::lround(st[0] * 64)),
                         static_cast<std::int32_t>(std::lround(st[1] * 16))};
      ASSERT_EQ(MapTexCoord(p, g.grid), st);
      const float* q = g.record->CP[p.u][p.v];
      ASSERT_EQ(mesh.positions[c.position], (TMeshVector{q[0], q[1], q[2]}));
    }
  }
}

// A level's normals, given one a grid point, change nothing but the normals: each corner has its
// grid point's, shared by the corners there alone.
TEST(CoilMesh, TakesEachCornersGivenNormalFromItsGridPoint) {
  const TGenerated g = Generate({0, 4});
  const std::int32_t P = g.grid.ProfilePoints, R = g.grid.RowCount;
  std::vector<TMeshVector> normals;
  for (std::int32_t u = 0; u < P; ++u) {
    for (std::int32_t v = 0; v < R; ++v) normals.push_back({float(u), float(v), 1.0f});
  }
  const TCoilMesh mesh = BuildCoilMesh(g.record->CP, g.grid, normals);
  const TCoilMesh sides = g.Mesh();
  EXPECT_EQ(mesh.positions, sides.positions);
  ASSERT_EQ(mesh.triangles.size(), sides.triangles.size());
  std::set<std::pair<std::int32_t, std::int32_t>> used;
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const TMeshCorner& c = mesh.triangles[i][k];
      EXPECT_EQ(c.position, sides.triangles[i][k].position);
      const TMeshTexCoord st = mesh.texCoords[c.texCoord];
      const std::int32_t u = std::lround(st[0] * (P - 1)), v = std::lround(st[1] * (R - 1));
      ASSERT_EQ(mesh.normals[c.normal], normals[u * R + v]) << u << ", " << v;
      used.insert({u, v});
    }
  }
  EXPECT_EQ(mesh.normals.size(), used.size());
}

TEST(CoilMesh, OfATubeOfNoWidthIsEmptyAndEnclosesNothing) {
  const TGenerated g = Generate({0, 0, 1, false, false, 4, 0, 0});
  const TCoilMesh mesh = g.Mesh();
  EXPECT_TRUE(mesh.triangles.empty());
  EXPECT_TRUE(mesh.positions.empty());
  EXPECT_TRUE(EnclosesNothing(mesh));
}

TEST(CoilMesh, OfTheOneRingCoilIsClosedAndFlat) {
  for (const std::int32_t shape : {0, 2}) {
    const TGenerated g = Generate({3, shape});
    const TCoilMesh mesh = g.Mesh();
    ExpectClosed(mesh);
    EXPECT_TRUE(EnclosesNothing(mesh));
    EXPECT_EQ(EnclosedVolume(mesh), 0.0);
  }
}

TEST(CoilMesh, DropsTheFacesOfACoilFoldedOntoItself) {
  // With the same factors at both ends the one-ring coil's bottom end lies on its top end: the
  // triangles face each other in pairs, and each pair goes.
  TGenerated g;
  g.settings.ZPosTop = g.settings.ZPosBottom = 127;
  GenerateCoil(*g.record, g.settings, 3);
  g.grid = GridSizeForCode(3);
  const TCoilMesh mesh = g.Mesh();
  EXPECT_TRUE(mesh.triangles.empty());
  EXPECT_TRUE(EnclosesNothing(mesh));
}

TEST(CoilMesh, ScalesEveryCoordinateOnce) {
  const TGenerated g = Generate({0});
  const TCoilMesh mesh = g.Mesh();
  const auto scaled = PlacedPositions(mesh, 21.5);
  ASSERT_EQ(scaled.size(), mesh.positions.size());
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(scaled[i][c], static_cast<float>(double{mesh.positions[i][c]} * 21.5));
    }
  }
  EXPECT_EQ(PlacedNormals(mesh, 21.5), mesh.normals);
}

// Placed on each axis by its own scale and offset, the normals stay square to the placed surface.
TEST(CoilMesh, PlacesEachAxisByItsOwnScaleAndOffset) {
  const TGenerated g = Generate({0});
  const TCoilMesh mesh = g.Mesh();
  const TMeshPlacement placement({2.0, 3.0, 0.5}, {0.25, -1.0, 4.0});
  const auto placed = PlacedPositions(mesh, placement);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(placed[i][c], static_cast<float>(double{mesh.positions[i][c]} * placement.scale[c] +
                                                 placement.offset[c]));
    }
  }
  const auto normals = PlacedNormals(mesh, placement);
  for (const TMeshTriangle& t : mesh.triangles) {
    const TMeshVector facet = FacetNormal(placed, t);
    // A flat cap's triangles share their normal: it is their facet's, placed.
    for (const TMeshCorner& corner : t) {
      const TMeshVector& n = normals[corner.normal];
      EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-6);
      if (mesh.normals[corner.normal] == mesh.normals[t[0].normal] &&
          mesh.normals[t[0].normal] == mesh.normals[t[1].normal] &&
          mesh.normals[t[1].normal] == mesh.normals[t[2].normal] &&
          std::abs(mesh.normals[corner.normal][2]) > 0.999f) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(n[c], facet[c], 1e-4);
      }
    }
  }
  EXPECT_EQ(TMeshPlacement(2.0).Times(1000).scale, (std::array<double, 3>{2000, 2000, 2000}));
  EXPECT_EQ(placement.Times(10).offset, (std::array<double, 3>{2.5, -10, 40}));
}

}  // namespace
}  // namespace coil
