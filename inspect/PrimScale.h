// A prim's size, and where the grid's coordinates and a map's channels lie on the prim.
#pragma once

#include "coil/Vector.h"
#include "sculptmap/MeshCrossing.h"

namespace coil {

/// A prim's size in metres along its own x, y and z.
struct TPrimScale {
  double x = 1;
  double y = 1;
  double z = 1;
  bool operator==(const TPrimScale&) const = default;
};

/// The prim's largest side, the unit in which the geometry here is measured: a size that is not a
/// positive number counts as 0, and none counts as more than 1e300 metres.
double LargestSide(const TPrimScale& scale);

/// Each side over the largest one: the prim in units of its largest side (0 x 0 x 0 when that
/// is 0).
TVec RelativeScale(const TPrimScale& scale);

/// Where the point of the grid's units `c` lies on a prim of `relative` sides: on each axis
/// ((127 c + 127) / 255 - 0.5) times the side, where the map's channel of c decodes.
TVec GridPointOnPrim(TVec c, TVec relative);

/// Where a consumer puts the point that it reads from channels `p`: (p / 255 - 0.5) times the side.
TVec ChannelsOnPrim(const TIntPoint& p, TVec relative);

}  // namespace coil
