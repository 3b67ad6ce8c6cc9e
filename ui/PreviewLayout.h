// Where the parts of the live preview go in its client area: the coil above, a row of toggles
// under it that switch what the picture shows with the Save button at its end, below them the
// sculpt map with the status lines beside it, or under it where the preview is narrow, and at the
// bottom the fields of the prim's size and the viewer's detail, in one row or, where the preview
// is narrow, two. The status lines are wrapped between their items to the room they have, or,
// where wrapped lines would leave the coil too little room, each shortened to one row ending in
// an ellipsis: no text is cut off, and the map never covers the coil, at every size from the
// smallest preview up. The fields stay where they are while the status changes.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/CoilPreview.h"

namespace coil {

/// The width in pixels of a text in the status lines' font.
using TTextWidth = std::function<int(std::u16string_view text)>;

/// A toggle of the row under the coil: it shows a level, and its label names the level and the
/// digit that, with Ctrl, shows it too.
struct TLevelToggle {
  TLevel level;
  TPixelRect rect;
  std::u16string label;
  bool operator==(const TLevelToggle&) const = default;
};

/// The hint at the left of the toggles: the key that goes with their digits.
inline constexpr std::u16string_view kLevelKeyHint = u"Ctrl+";
/// The label of the button that saves the coil.
inline constexpr std::u16string_view kSaveLabel = u"Save...";

/// A field of the preview's: its label before it, the field, and its arrows after it.
struct TSettingField {
  std::u16string label;
  TPixelRect labelRect, edit, arrows;
  bool operator==(const TSettingField&) const = default;
};

/// The labels of the fields, the full ones and the short ones for a narrow preview.
inline constexpr std::u16string_view kPrimLabels[] = {u"Prim size (m)", u"Prim (m)"};
inline constexpr std::u16string_view kDetailLabels[] = {u"Volume detail", u"Detail"};

struct TPreviewLayout {
  TPixelRect coil, levels, map, status;
  /// In the row `levels`, under the coil: kLevelKeyHint, then a toggle for each of kLevels, then
  /// the Save button.
  TPixelRect hint;
  std::vector<TLevelToggle> toggles;
  TPixelRect save;
  /// The band at the bottom: the field of the prim's size, and that of the viewer's detail
  /// beside it or under it.
  TPixelRect settings;
  TSettingField prim, detail;
  /// The status lines as they are drawn, one row each, from the top of `status` down.
  std::vector<TStatusLine> rows;
  int rowHeight;
};

/// The layout of a client area of `width` x `height` pixels at `pixelsPerInch` for the status
/// lines `status`, whose font has rows of `rowHeight` pixels and is measured by `textWidth`. The
/// toggles' labels are "1 Grid" and so on, or shorter ("1 Med") where those have no room beside the
/// Save button, or their digits alone. The fields' labels are the full ones where both fields
/// fit one row with them, else the short ones; where those do not fit one row either, each field
/// has a row of its own. The prim's field takes the room that the others leave.
TPreviewLayout PreviewLayout(int width, int height, int pixelsPerInch,
                             const std::vector<TStatusLine>& status, const TTextWidth& textWidth,
                             int rowHeight);

/// The level whose toggle holds pixel (x, y) of the client area, if one does.
std::optional<TLevel> LevelAt(const TPreviewLayout& layout, int x, int y);

/// `text` cut at its end, with an ellipsis, to fit `width` (as it is if it fits).
std::u16string Shortened(std::u16string_view text, int width, const TTextWidth& textWidth);
/// `text` in rows that fit `width`, broken at spaces; a word wider than a row is shortened.
std::vector<std::u16string> Wrapped(std::u16string_view text, int width,
                                    const TTextWidth& textWidth);
/// `line` in rows that fit `width`, broken between its items; an item wider than a row is
/// Wrapped on its own.
std::vector<std::u16string> Wrapped(const TStatusLine& line, int width,
                                    const TTextWidth& textWidth);

}  // namespace coil
