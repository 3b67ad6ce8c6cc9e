// Where the parts of the live preview go in its client area: the coil above, and below it the
// sculpt map with the status lines beside it, or under it where the preview is narrow. The status
// lines are wrapped at spaces to the room they have, or, where wrapped lines would leave the coil
// too little room, each shortened to one row ending in an ellipsis: no text is cut off, and the
// map never covers the coil, at every size from the smallest preview up.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ui/CoilPreview.h"

namespace coil {

/// The width in pixels of a text in the status lines' font.
using TTextWidth = std::function<int(std::u16string_view text)>;

struct TPreviewLayout {
  TPixelRect coil, map, status;
  /// The status lines as they are drawn, one row each, from the top of `status` down.
  std::vector<TStatusLine> rows;
  int rowHeight;
};

/// The layout of a client area of `width` x `height` pixels at `pixelsPerInch` for the status
/// lines `status`, whose font has rows of `rowHeight` pixels and is measured by `textWidth`.
TPreviewLayout PreviewLayout(int width, int height, int pixelsPerInch,
                             const std::vector<TStatusLine>& status, const TTextWidth& textWidth,
                             int rowHeight);

/// `text` cut at its end, with an ellipsis, to fit `width` (as it is if it fits).
std::u16string Shortened(std::u16string_view text, int width, const TTextWidth& textWidth);
/// `text` in rows that fit `width`, broken at spaces; a word wider than a row is shortened.
std::vector<std::u16string> Wrapped(std::u16string_view text, int width,
                                    const TTextWidth& textWidth);

}  // namespace coil
