// BuildCoilMesh, EnclosedVolume, EnclosesNothing, MeshHeight, FacetNormal and MapTexCoord.
//
// The grid repeats points: the ring's last column is its first, each end row is one point (the
// centre of a cap), a faceted polygon repeats its corners, and a tube of width 0 is one point a
// ring. Welding equal points and dropping the triangles that then have two corners at one point
// contracts those edges of the grid, whose cells form a closed surface, so what is left is closed
// too. Only + - * / and sqrt are used after the grid, so every target computes the same bits.
#include "mesh/CoilMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <map>
#include <tuple>

#include "coil/Vector.h"

namespace coil {
namespace {

TVec ToDouble(const TMeshVector& p) {
  return {p[0], p[1], p[2]};
}
// The unit vector along a, as floats, or zero for a zero vector.
TMeshVector Unit(const TVec& a) {
  const double length = std::sqrt(Dot(a, a));
  if (length == 0.0) return {0.0f, 0.0f, 0.0f};
  return {static_cast<float>(a.x / length), static_cast<float>(a.y / length),
          static_cast<float>(a.z / length)};
}

// Twice the area of triangle (a, b, c), along its normal.
TVec AreaVector(const TVec& a, const TVec& b, const TVec& c) {
  return Cross(b - a, c - a);
}

// Which part of the coil a cell belongs to: by its profile's sides, its normals are one per cap,
// smooth on each side.
enum class TPart { TopCap, BottomCap, Side };

TPart PartOfCell(std::int32_t v, const TGridSize& grid) {
  if (!IsCapCell(v, grid)) return TPart::Side;
  return v < 2 ? TPart::TopCap : TPart::BottomCap;
}

// A point's bits, with -0 taken as +0, so that equal coordinates weld.
using TPointKey = std::array<std::uint32_t, 3>;
TPointKey KeyOf(const float* p) {
  TPointKey key;
  for (int c = 0; c < 3; ++c) key[c] = std::bit_cast<std::uint32_t>(p[c] == 0.0f ? 0.0f : p[c]);
  return key;
}

// A triangle as the grid gives it: its corners as welded points and as grid points, the column of
// its cell around the ring, and the part of the coil that the cell belongs to.
struct TGridTriangle {
  std::array<std::uint32_t, 3> point;
  std::array<TGridPoint, 3> gridPoint;
  std::int32_t column;
  TPart part;
};

// What a corner's normal is shared with: its cap, the corners of its side of the cross-section at
// its point, nothing (its triangle's own), or the corners at its grid point.
struct TNormalKey {
  enum TKind { Cap, Side, Own, Given } kind;
  std::uint64_t of;  // the cap, (point, side), the triangle, or the grid point
  auto operator<=>(const TNormalKey&) const = default;
};

// The triangle's corners turned so that the smallest comes first: the same key for the same
// triangle whichever corner it starts at.
using TTriangleKey = std::array<TPointKey, 3>;
TTriangleKey Rotated(const TPointKey& a, const TPointKey& b, const TPointKey& c) {
  if (a < b && a < c) return {a, b, c};
  if (b < c) return {b, c, a};
  return {c, a, b};
}

// Drops each pair of triangles that have the same corners in opposite orders: two faces of a
// fold that lie on each other and enclose nothing between them. Corners are compared by where
// they are, as readers of triangle soups (STL) compare them. The rest keep their order.
void DropFacingPairs(std::vector<TGridTriangle>& triangles, const std::vector<TPointKey>& keys) {
  std::map<TTriangleKey, std::vector<std::size_t>> open;
  std::vector<bool> dropped(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const TPointKey& a = keys[triangles[i].point[0]];
    const TPointKey& b = keys[triangles[i].point[1]];
    const TPointKey& c = keys[triangles[i].point[2]];
    auto facing = open.find(Rotated(a, c, b));
    if (facing != open.end() && !facing->second.empty()) {
      dropped[facing->second.back()] = dropped[i] = true;
      facing->second.pop_back();
      continue;
    }
    open[Rotated(a, b, c)].push_back(i);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    if (!dropped[i]) triangles[kept++] = triangles[i];
  }
  triangles.resize(kept);
}

// The grid's points welded: each point that equals its neighbour along a grid line (around the
// ring, from the ring's last point to its first, or along the coil) joins it. Equal points that no
// such chain joins, where two turns that run into each other happen to meet at a point, stay
// apart, so that the mesh stays a surface. Returns the welded point of each grid point, u outer;
// the welded points are numbered in grid order.
std::vector<std::uint32_t> WeldGrid(const TControlPoints& CP, const TGridSize& grid,
                                    std::vector<TMeshVector>& points,
                                    std::vector<TPointKey>& keys) {
  const std::int32_t P = grid.ProfilePoints, R = grid.RowCount;
  const auto at = [R](std::int32_t u, std::int32_t v) { return std::size_t(u) * R + v; };
  std::vector<std::size_t> parent(std::size_t(P) * R);
  for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  const auto root = [&](std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  const auto join = [&](std::int32_t u0, std::int32_t v0, std::int32_t u1, std::int32_t v1) {
    if (KeyOf(CP[u0][v0]) != KeyOf(CP[u1][v1])) return;
    const std::size_t a = root(at(u0, v0)), b = root(at(u1, v1));
    parent[std::max(a, b)] = std::min(a, b);  // the first in grid order stays the root
  };
  for (std::int32_t u = 0; u < P; ++u) {
    for (std::int32_t v = 0; v < R; ++v) {
      join(u, v, u + 1 < P ? u + 1 : 0, v);
      if (v + 1 < R) join(u, v, u, v + 1);
    }
  }
  std::vector<std::uint32_t> pointOf(parent.size());
  for (std::int32_t u = 0; u < P; ++u) {
    for (std::int32_t v = 0; v < R; ++v) {
      const std::size_t r = root(at(u, v));
      if (r == at(u, v)) {
        pointOf[r] = static_cast<std::uint32_t>(points.size());
        points.push_back({CP[u][v][0], CP[u][v][1], CP[u][v][2]});
        keys.push_back(KeyOf(CP[u][v]));
      } else {
        pointOf[at(u, v)] = pointOf[r];
      }
    }
  }
  return pointOf;
}

// Hands out indices in the order of first use.
template <typename Key>
class TIndexer {
 public:
  std::uint32_t operator()(const Key& key, bool& isNew) {
    const auto [it, inserted] = index_.emplace(key, static_cast<std::uint32_t>(index_.size()));
    isNew = inserted;
    return it->second;
  }

 private:
  std::map<Key, std::uint32_t> index_;
};

}  // namespace

TMeshTexCoord MapTexCoord(const TGridPoint& p, const TGridSize& grid) {
  return {static_cast<float>(p.u) / static_cast<float>(grid.ProfilePoints - 1),
          static_cast<float>(p.v) / static_cast<float>(grid.RowCount - 1)};
}

namespace {

// The grid's triangles over its welded points, but for those with two corners at one point and
// the pairs that cover each other: the surface that the mesh is made of.
struct TWeldedTriangles {
  std::vector<TMeshVector> points;
  std::vector<TGridTriangle> triangles;
};

TWeldedTriangles WeldedTriangles(const TControlPoints& CP, const TGridSize& grid) {
  TWeldedTriangles welded;
  std::vector<TPointKey> keys;
  const std::vector<std::uint32_t> pointOf = WeldGrid(CP, grid, welded.points, keys);
  const auto pointAt = [&](const TGridPoint& g) {
    return pointOf[static_cast<std::size_t>(g.u) * grid.RowCount + g.v];
  };
  for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      for (const auto& corners : CellTriangles(u, v)) {
        const std::array<std::uint32_t, 3> p{pointAt(corners[0]), pointAt(corners[1]),
                                             pointAt(corners[2])};
        if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) continue;
        welded.triangles.push_back({p, corners, u, PartOfCell(v, grid)});
      }
    }
  }
  DropFacingPairs(welded.triangles, keys);
  return welded;
}

// How the corners of the welded triangles take their normals: BuildCoilMesh's overload chooses
// the rule, the corners that share a key share a normal.
class TNormalRule {
 public:
  virtual ~TNormalRule() = default;
  /// The key of the normal of corner k of triangle i.
  virtual TNormalKey KeyOf(std::size_t i, int k) const = 0;
  /// The unit normal of the corners of `key`.
  virtual TMeshVector NormalOf(const TNormalKey& key) const = 0;
};

// Hard edges where the cross-section turns from one side to the next: the corners at a point
// share the normal of their side of the cross-section there, each cap shares one, each summed by
// area over its triangles. A tube smooth all round (the physics shape, the circle) is all side 0.
class TSideNormals final : public TNormalRule {
 public:
  TSideNormals(const TWeldedTriangles& welded, const TProfileSides& sides)
      : welded_(welded), sides_(sides), area_(welded.triangles.size()) {
    for (std::size_t i = 0; i < welded.triangles.size(); ++i) {
      const TGridTriangle& t = welded.triangles[i];
      area_[i] =
          AreaVector(ToDouble(welded.points[t.point[0]]), ToDouble(welded.points[t.point[1]]),
                     ToDouble(welded.points[t.point[2]]));
      if (t.part == TPart::Side) {
        for (const std::uint32_t point : t.point) {
          TVec& sum = sideSum_.try_emplace(SideKey(point, t), TVec{0, 0, 0}).first->second;
          sum = sum + area_[i];
        }
      } else {
        TVec& cap = capSum_[CapKey(t.part)];
        cap = cap + area_[i];
      }
    }
  }

  TNormalKey KeyOf(std::size_t i, int k) const override {
    const TGridTriangle& t = welded_.triangles[i];
    const bool side = t.part == TPart::Side;
    const std::uint64_t key = side ? SideKey(t.point[k], t) : CapKey(t.part);
    // Where the smooth normal turns away from this triangle (at the tip of a tube that narrows
    // to nothing, the triangles around the point face every way), the corner takes the
    // triangle's own.
    const TVec& sum = side ? sideSum_.at(key) : capSum_[key];
    if (Dot(sum, area_[i]) <= 0.0) return {TNormalKey::Own, i};
    return {side ? TNormalKey::Side : TNormalKey::Cap, key};
  }

  TMeshVector NormalOf(const TNormalKey& key) const override {
    if (key.kind == TNormalKey::Own) return Unit(area_[key.of]);
    if (key.kind == TNormalKey::Side) return Unit(sideSum_.at(key.of));
    return Unit(capSum_[key.of]);  // a cap's: the rule gives no other keys
  }

 private:
  // The side of the cross-section of corner `point` of t.
  std::uint64_t SideKey(std::uint32_t point, const TGridTriangle& t) const {
    return (std::uint64_t{point} << 32) | static_cast<std::uint32_t>(sides_[t.column]);
  }
  static std::uint64_t CapKey(TPart part) { return part == TPart::TopCap ? 0 : 1; }

  const TWeldedTriangles& welded_;
  const TProfileSides& sides_;
  std::vector<TVec> area_;  // of each triangle, along its normal, twice
  TVec capSum_[2] = {{0, 0, 0}, {0, 0, 0}};
  std::map<std::uint64_t, TVec> sideSum_;
};

// A level's smooth normals as its consumer gives them, one a grid point (index u * RowCount + v):
// the corners at a grid point share its normal.
class TGivenNormals final : public TNormalRule {
 public:
  TGivenNormals(const TWeldedTriangles& welded, const TGridSize& grid,
                const std::vector<TMeshVector>& normals)
      : welded_(welded), grid_(grid), normals_(normals) {}

  TNormalKey KeyOf(std::size_t i, int k) const override {
    const TGridPoint& g = welded_.triangles[i].gridPoint[k];
    return {TNormalKey::Given, static_cast<std::size_t>(g.u) * grid_.RowCount + g.v};
  }
  TMeshVector NormalOf(const TNormalKey& key) const override { return normals_[key.of]; }

 private:
  const TWeldedTriangles& welded_;
  TGridSize grid_;
  const std::vector<TMeshVector>& normals_;
};

// The mesh of the welded triangles with the normals of `normals`: each position, normal and
// texture coordinate listed once, in the order of first use.
TCoilMesh MeshOf(const TWeldedTriangles& welded, const TGridSize& grid,
                 const TNormalRule& normals) {
  TCoilMesh mesh;
  TIndexer<std::uint32_t> positionIndex;
  TIndexer<TNormalKey> normalIndex;
  TIndexer<std::pair<std::int32_t, std::int32_t>> texCoordIndex;
  for (std::size_t i = 0; i < welded.triangles.size(); ++i) {
    const TGridTriangle& t = welded.triangles[i];
    TMeshTriangle out;
    for (int k = 0; k < 3; ++k) {
      bool isNew = false;
      out[k].position = positionIndex(t.point[k], isNew);
      if (isNew) mesh.positions.push_back(welded.points[t.point[k]]);

      const TNormalKey normal = normals.KeyOf(i, k);
      out[k].normal = normalIndex(normal, isNew);
      if (isNew) mesh.normals.push_back(normals.NormalOf(normal));

      const TGridPoint& g = t.gridPoint[k];
      out[k].texCoord = texCoordIndex({g.u, g.v}, isNew);
      if (isNew) mesh.texCoords.push_back(MapTexCoord(g, grid));
    }
    mesh.triangles.push_back(out);
  }
  return mesh;
}

}  // namespace

TCoilMesh BuildCoilMesh(const TControlPoints& CP, const TGridSize& grid,
                        const TProfileSides& sides) {
  const TWeldedTriangles welded = WeldedTriangles(CP, grid);
  return MeshOf(welded, grid, TSideNormals(welded, sides));
}

TCoilMesh BuildCoilMesh(const TControlPoints& CP, const TGridSize& grid,
                        const std::vector<TMeshVector>& normals) {
  const TWeldedTriangles welded = WeldedTriangles(CP, grid);
  return MeshOf(welded, grid, TGivenNormals(welded, grid, normals));
}

TCoilMesh BuildCoilMesh(const TSPCtrlState& CS, const TCoilSettings& settings) {
  const TGridSize grid = GridSizeForCode(CS.AR);
  return BuildCoilMesh(CS.CP, grid, ProfileSides(grid.ProfilePoints, settings.Shape));
}

double EnclosedVolume(const TCoilMesh& mesh) {
  double sixTimes = 0.0;
  for (const TMeshTriangle& t : mesh.triangles) {
    const TVec a = ToDouble(mesh.positions[t[0].position]);
    const TVec b = ToDouble(mesh.positions[t[1].position]);
    const TVec c = ToDouble(mesh.positions[t[2].position]);
    sixTimes += Dot(a, Cross(b, c));
  }
  return sixTimes / 6.0;
}

bool EnclosesNothing(const TCoilMesh& mesh) {
  if (mesh.triangles.empty()) return true;
  TMeshVector low = mesh.positions[0], high = low;
  for (const TMeshVector& p : mesh.positions) {
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], p[c]);
      high[c] = std::max(high[c], p[c]);
    }
  }
  const TVec size = ToDouble(high) - ToDouble(low);
  return IsNoVolume(EnclosedVolume(mesh), std::max({size.x, size.y, size.z}));
}

double MeshHeight(const TCoilMesh& mesh) {
  if (mesh.positions.empty()) return 0.0;
  const auto [low, high] =
      std::minmax_element(mesh.positions.begin(), mesh.positions.end(),
                          [](const TMeshVector& a, const TMeshVector& b) { return a[2] < b[2]; });
  return double{(*high)[2]} - double{(*low)[2]};
}

TMeshPlacement TMeshPlacement::Times(double factor) const {
  TMeshPlacement times = *this;
  for (int k = 0; k < 3; ++k) {
    times.scale[k] *= factor;
    times.offset[k] *= factor;
  }
  return times;
}

std::vector<TMeshVector> PlacedPositions(const TCoilMesh& mesh, const TMeshPlacement& placement) {
  std::vector<TMeshVector> placed;
  placed.reserve(mesh.positions.size());
  for (const TMeshVector& p : mesh.positions) {
    TMeshVector& q = placed.emplace_back();
    for (int k = 0; k < 3; ++k) {
      double c = p[k] * placement.scale[k];
      // Added only where there is one: -0 + 0 would be +0.
      if (placement.offset[k] != 0) c += placement.offset[k];
      q[k] = static_cast<float>(c);
    }
  }
  return placed;
}

std::vector<TMeshVector> PlacedNormals(const TCoilMesh& mesh, const TMeshPlacement& placement) {
  const std::array<double, 3>& s = placement.scale;
  if (s[0] == s[1] && s[1] == s[2]) return mesh.normals;
  // A surface stretched along an axis tilts its normals away from it.
  std::vector<TMeshVector> placed;
  placed.reserve(mesh.normals.size());
  for (const TMeshVector& n : mesh.normals) {
    placed.push_back(Unit({n[0] / s[0], n[1] / s[1], n[2] / s[2]}));
  }
  return placed;
}

TMeshVector FacetNormal(const std::vector<TMeshVector>& positions, const TMeshTriangle& t) {
  return Unit(AreaVector(ToDouble(positions[t[0].position]), ToDouble(positions[t[1].position]),
                         ToDouble(positions[t[2].position])));
}

}  // namespace coil
