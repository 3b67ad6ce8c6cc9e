// Where the live preview goes beside the coil dialog: a rule of screen rectangles alone, so that
// it is the same on every platform and tested without one. The dialog keeps its own place; only
// the preview adapts to the room the work area leaves around it.
#pragma once

#include <optional>

#include "toolkit/Form.h"

namespace coil {

/// The preview's size at 96 pixels per inch beside the dialog: this wide, as high as the dialog.
inline constexpr int kPreviewDesignWidth = 300;
/// The smallest preview at 96 pixels per inch that still shows the coil, its map, five or six
/// status lines and the fields under them (the layout fits every size from here up).
inline constexpr int kPreviewMinDesignWidth = 160;
inline constexpr int kPreviewMinDesignHeight = 300;

/// The preview's frame for a dialog whose frame is `dialog` on a monitor whose work area is
/// `workArea`, at `pixelsPerInch`; none when there is no room for the smallest preview. In order:
/// beside the dialog's right edge at full width; beside its left edge at full width; beside the
/// side with more room (the right one when equal), as wide as that room; below or above the dialog
/// (where there is more room, below when equal), as high as that room. Beside the dialog it is as
/// high as the dialog, above or below as wide, each cut to the work area. It never overlaps the
/// dialog and lies wholly on the work area.
std::optional<TScreenRect> PreviewPlace(const TScreenRect& dialog, const TScreenRect& workArea,
                                        int pixelsPerInch);

}  // namespace coil
