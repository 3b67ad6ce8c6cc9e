// SculptMapFit: each coordinate against the range of a channel, and the area of the surface that
// the rounded channels give, as the viewer sums it (ViewerArea).
#include "sculptmap/SculptMapFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

// How far coordinate c lies outside the range that a channel holds, -1 .. 128 / 127, in steps of
// 1/127: how far the map moves it onto the face of its cube.
double Beyond(float c) {
  const double steps = 127.0 * c + 127.0;
  if (steps < 0) return -steps;
  if (steps > 255) return steps - 255;
  return 0;  // NaN too: it is no coordinate of a coil
}

}  // namespace

TSculptMapFit SculptMapFit(const TControlPoints& CP, const TGridSize& grid) {
  TSculptMapFit fit;
  fit.points = grid.ProfilePoints * grid.RowCount;
  fit.flattened.assign(static_cast<std::size_t>(fit.points), false);
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      bool flattened = false;
      for (int c = 0; c < 3; ++c) {
        const double beyond = Beyond(CP[u][v][c]);
        if (beyond > 0) flattened = true;
        fit.flattenedBy[c] = std::max(fit.flattenedBy[c], beyond);
      }
      fit.flattened[static_cast<std::size_t>(u) * grid.RowCount + v] = flattened;
      fit.flattenedPoints += flattened ? 1 : 0;
    }
  }
  std::vector<TIntPoint> channels;
  channels.reserve(static_cast<std::size_t>(fit.points));
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      const float* c = CP[u][v];
      channels.push_back(
          {ChannelFromCoordinate(c[0]), ChannelFromCoordinate(c[1]), ChannelFromCoordinate(c[2])});
    }
  }
  fit.area = ViewerArea(channels, grid);
  return fit;
}

std::string FlattenedAxes(const TSculptMapFit& fit) {
  std::string axes;
  for (int c = 0; c < 3; ++c) {
    if (fit.flattenedBy[c] <= 0) continue;
    if (!axes.empty()) axes += ", ";
    axes += "xyz"[c];
  }
  return axes;
}

std::string DescribeFlattening(const TSculptMapFit& fit) {
  std::string line = "warning: the sculpt map flattens " + std::to_string(fit.flattenedPoints) +
                     " of the grid's " + std::to_string(fit.points) +
                     " points onto the faces of its cube:";
  const char* separator = " ";
  for (int c = 0; c < 3; ++c) {
    if (fit.flattenedBy[c] <= 0) continue;
    char part[48];
    std::snprintf(part, sizeof part, "%s%c by up to %.1f", separator, "xyz"[c], fit.flattenedBy[c]);
    line += part;
    separator = ", ";
  }
  return line + " (steps of 1/127); a diameter and a width that add up to " +
         std::to_string(kLargestDiameterPlusWidth) + " or less at each end keep it whole";
}

std::string DescribeSmallArea(const TSculptMapFit& fit) {
  char line[200];
  std::snprintf(
      line, sizeof line,
      "warning: the sculpt map's surface area is %.4f, below the %.3f that the viewer "
      "shows: it shows its placeholder sphere instead (a tube of no width has no surface)",
      fit.area, kViewerSmallestArea);
  return line;
}

}  // namespace coil
