// The surfaces that a level shows, as parametric surfaces: a consumer's triangles, or the viewer's
// placeholder sphere, on the prim.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "inspect/PatchTree.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// Triangles, each a piece: (u, v) in [0, 1] x [0, 1] to a + u (b - a) + u v (c - b), so that
/// every patch of it is flat and its corners' triangles are the patch itself (a chord bound of 0).
class TTriangleSurface : public TParametricSurface {
 public:
  explicit TTriangleSurface(std::vector<std::array<TVec, 3>> triangles);

  std::int32_t Pieces() const override;
  TParamRect Domain(std::int32_t piece) const override;
  std::array<std::int32_t, 2> Divisions(std::int32_t piece) const override;
  TVec Point(std::int32_t piece, double u, double v) const override;
  double ChordBound(std::int32_t piece, const TParamRect& rect) const override;

  const std::array<TVec, 3>& Triangle(std::int32_t piece) const {
    return triangles_[static_cast<std::size_t>(piece)];
  }

 private:
  std::vector<std::array<TVec, 3>> triangles_;
};

/// The faces of a built level's mesh where its consumer puts them, on a prim of `relative` sides
/// (RelativeScale), every face kept, those of no area too (they are its edges).
TTriangleSurface LevelTriangles(const TLevelMesh& mesh, TVec relative);

/// An ellipsoid about the origin with semi-axes `radii`: u the angle from +z (0 to pi), v the angle
/// about z from +x (0 to 2 pi); cut into coarse patches that keep within `chord` of it.
class TEllipsoidSurface : public TParametricSurface {
 public:
  TEllipsoidSurface(TVec radii, double chord);

  std::int32_t Pieces() const override { return 1; }
  TParamRect Domain(std::int32_t piece) const override;
  std::array<std::int32_t, 2> Divisions(std::int32_t piece) const override;
  TVec Point(std::int32_t piece, double u, double v) const override;
  double ChordBound(std::int32_t piece, const TParamRect& rect) const override;

 private:
  TVec radii_;
  double largest_;
  std::int32_t divisions_;
};

/// The viewer's placeholder sphere (kPlaceholderRadius of the map's units about its centre) on a
/// prim of `relative` sides.
TEllipsoidSurface PlaceholderSphere(TVec relative, double chord);

}  // namespace coil
