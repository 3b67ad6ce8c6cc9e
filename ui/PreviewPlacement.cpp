#include "ui/PreviewPlacement.h"

#include <algorithm>

#include "toolkit/PixelScale.h"

namespace coil {

std::optional<TScreenRect> PreviewPlace(const TScreenRect& dialog, const TScreenRect& workArea,
                                        int pixelsPerInch) {
  const int fullWidth = ScalePixels(kPreviewDesignWidth, pixelsPerInch);
  const int minWidth = ScalePixels(kPreviewMinDesignWidth, pixelsPerInch);
  const int minHeight = ScalePixels(kPreviewMinDesignHeight, pixelsPerInch);
  // The room beyond each edge of the dialog on the work area; none where the edge is off it.
  const auto on = [](int edge, int from, int to) { return from <= edge && edge <= to; };
  const TScreenRect& a = workArea;
  const int right = on(dialog.right, a.left, a.right) ? a.right - dialog.right : 0;
  const int left = on(dialog.left, a.left, a.right) ? dialog.left - a.left : 0;
  const int below = on(dialog.bottom, a.top, a.bottom) ? a.bottom - dialog.bottom : 0;
  const int above = on(dialog.top, a.top, a.bottom) ? dialog.top - a.top : 0;

  // Beside: as high as the dialog where the work area holds it.
  const int top = std::max(dialog.top, workArea.top);
  const int bottom = std::min(dialog.bottom, workArea.bottom);
  if (bottom - top >= minHeight) {
    const auto onTheRight = [&](int width) {
      return TScreenRect{dialog.right, top, dialog.right + width, bottom};
    };
    const auto onTheLeft = [&](int width) {
      return TScreenRect{dialog.left - width, top, dialog.left, bottom};
    };
    if (right >= fullWidth) return onTheRight(fullWidth);
    if (left >= fullWidth) return onTheLeft(fullWidth);
    if (std::max(right, left) >= minWidth) {
      return right >= left ? onTheRight(right) : onTheLeft(left);
    }
  }

  // Below or above: as wide as the dialog where the work area holds it.
  const int leftEdge = std::max(dialog.left, workArea.left);
  const int rightEdge = std::min(dialog.right, workArea.right);
  if (rightEdge - leftEdge < minWidth) return std::nullopt;
  const int fullHeight = dialog.bottom - dialog.top;
  if (std::max(below, above) < minHeight) return std::nullopt;
  if (below >= above) {
    return TScreenRect{leftEdge, dialog.bottom, rightEdge,
                       dialog.bottom + std::min(below, fullHeight)};
  }
  return TScreenRect{leftEdge, dialog.top - std::min(above, fullHeight), rightEdge, dialog.top};
}

}  // namespace coil
