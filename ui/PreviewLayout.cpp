#include "ui/PreviewLayout.h"

#include <algorithm>

#include "text/DecimalText.h"
#include "text/Rows.h"
#include "toolkit/PixelScale.h"

namespace coil {
namespace {

constexpr std::u16string_view kEllipsis = u"\u2026";

// Design pixels at 96 per inch.
constexpr int kMargin = 6;
constexpr int kMapSide = 72;
// Narrower than this beside the map, the status goes under it.
constexpr int kMinStatusWidth = 110;
// The coil keeps at least this high before the status lines give up wrapping.
constexpr int kMinCoilHeight = 64;

// The toggles' row: its text's height and this above and below it.
constexpr int kTogglePadding = 3;
// Room on either side of a toggle's label, and between the hint and the first toggle.
constexpr int kToggleLabelMargin = 2;

// The rows of every line: wrapped, or shortened to one row each.
std::vector<TStatusLine> Rows(const std::vector<TStatusLine>& status, int width, bool wrap,
                              const TTextWidth& textWidth) {
  std::vector<TStatusLine> rows;
  for (const TStatusLine& line : status) {
    if (!wrap) {
      rows.push_back({Shortened(line.Text(), width, textWidth), line.warning});
      continue;
    }
    for (std::u16string& row : Wrapped(line, width, textWidth)) {
      rows.push_back({std::move(row), line.warning});
    }
  }
  return rows;
}

// The hint and a toggle for each level, side by side across `row`: each label the longest kind
// that lets every one fit, each toggle as wide as its label and a share of the room left over.
void PlaceToggles(const TPixelRect& row, int margin, const TTextWidth& textWidth,
                  TPreviewLayout& layout) {
  const int hintWidth = textWidth(kLevelKeyHint) + margin;
  layout.hint = {row.left, row.top, std::min(hintWidth, row.width), row.height};
  const int left = layout.hint.left + layout.hint.width;
  const int room = std::max(0, row.left + row.width - left);
  // Kind 0: the digit and the title; 1: the digit and the short title; 2: the digit alone.
  const auto label = [](const TLevelInfo& info, int kind, int digit) {
    std::u16string text = DecimalText(digit);
    if (kind < 2) {
      text += u' ';
      text += kind == 0 ? info.title : info.shortTitle;
    }
    return text;
  };
  std::vector<std::u16string> labels;
  std::vector<int> widths;
  int needed = 0;
  for (int kind = 0; kind < 3; ++kind) {
    labels.clear(), widths.clear(), needed = 0;
    for (int i = 0; i < kLevelCount; ++i) {
      labels.push_back(label(kLevels[i], kind, i + 1));
      widths.push_back(textWidth(labels.back()) + 2 * margin);
      needed += widths.back();
    }
    if (needed <= room) break;
  }
  const int spare = std::max(0, room - needed);
  layout.toggles.clear();
  int from = left, extra = 0;
  for (int i = 0; i < kLevelCount; ++i) {
    const int share = spare * (i + 1) / kLevelCount - extra;
    extra += share;
    const int width = i + 1 < kLevelCount ? widths[i] + share : row.left + row.width - from;
    layout.toggles.push_back(
        {kLevels[i].level, {from, row.top, std::max(0, width), row.height}, labels[i]});
    from += width;
  }
}

}  // namespace

std::u16string Shortened(std::u16string_view text, int width, const TTextWidth& textWidth) {
  if (textWidth(text) <= width) return std::u16string(text);
  std::u16string cut(text);
  do {
    cut.pop_back();
  } while (!cut.empty() && textWidth(std::u16string(cut) + std::u16string(kEllipsis)) > width);
  while (!cut.empty() && cut.back() == u' ') cut.pop_back();
  return cut + std::u16string(kEllipsis);
}

std::vector<std::u16string> Wrapped(std::u16string_view text, int width,
                                    const TTextWidth& textWidth) {
  return InRows(
      SplitPieces(text, u' '), std::u16string(u" "),
      [&](const std::u16string& row) { return textWidth(row) <= width; },
      [&](const std::u16string& word) { return std::vector{Shortened(word, width, textWidth)}; });
}

std::vector<std::u16string> Wrapped(const TStatusLine& line, int width,
                                    const TTextWidth& textWidth) {
  return InRows(
      line.items, std::u16string(u" "),
      [&](const std::u16string& row) { return textWidth(row) <= width; },
      [&](const std::u16string& item) { return Wrapped(item, width, textWidth); });
}

std::optional<TLevel> LevelAt(const TPreviewLayout& layout, int x, int y) {
  for (const TLevelToggle& toggle : layout.toggles) {
    const TPixelRect& r = toggle.rect;
    if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
      return toggle.level;
    }
  }
  return std::nullopt;
}

TPreviewLayout PreviewLayout(int width, int height, int pixelsPerInch,
                             const std::vector<TStatusLine>& status, const TTextWidth& textWidth,
                             int rowHeight) {
  const auto scaled = [pixelsPerInch](int design) { return ScalePixels(design, pixelsPerInch); };
  width = std::max(1, width);
  const int margin = scaled(kMargin);
  const int mapSide = scaled(kMapSide);
  const int besideLeft = margin + mapSide + margin;
  const bool beside = width - besideLeft - margin >= scaled(kMinStatusWidth);
  const int statusLeft = beside ? besideLeft : margin;
  const int statusWidth = std::max(1, width - statusLeft - margin);

  // The band under the coil for the toggles, the map and these rows.
  const int togglesHeight = rowHeight + 2 * scaled(kTogglePadding);
  const auto band = [&](std::size_t rows) {
    const int text = static_cast<int>(rows) * rowHeight;
    return togglesHeight + (beside ? margin + std::max(mapSide, text) + margin
                                   : margin + mapSide + margin + text + margin);
  };
  TPreviewLayout layout;
  layout.rowHeight = rowHeight;
  layout.rows = Rows(status, statusWidth, true, textWidth);
  if (height - band(layout.rows.size()) < scaled(kMinCoilHeight)) {
    layout.rows = Rows(status, statusWidth, false, textWidth);
  }
  const int coilHeight = std::max(1, height - band(layout.rows.size()));
  layout.levels = {margin, coilHeight, std::max(1, width - 2 * margin), togglesHeight};
  PlaceToggles(layout.levels, scaled(kToggleLabelMargin), textWidth, layout);
  const int mapTop = coilHeight + togglesHeight + margin;
  const int statusTop = beside ? mapTop : mapTop + mapSide + margin;
  layout.coil = {0, 0, width, coilHeight};
  layout.map = {margin, mapTop, mapSide, mapSide};
  layout.status = {statusLeft, statusTop, statusWidth,
                   std::max(1, static_cast<int>(layout.rows.size()) * rowHeight)};
  return layout;
}

}  // namespace coil
