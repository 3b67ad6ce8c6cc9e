#include "ui/PreviewLayout.h"

#include <algorithm>
#include <cmath>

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

// The rows of every line: wrapped, or shortened to one row each.
std::vector<TStatusLine> Rows(const std::vector<TStatusLine>& status, int width, bool wrap,
                              const TTextWidth& textWidth) {
  std::vector<TStatusLine> rows;
  for (const TStatusLine& line : status) {
    if (!wrap) {
      rows.push_back({Shortened(line.text, width, textWidth), line.warning});
      continue;
    }
    for (std::u16string& row : Wrapped(line.text, width, textWidth)) {
      rows.push_back({std::move(row), line.warning});
    }
  }
  return rows;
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
  std::vector<std::u16string> rows;
  std::u16string row;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(u' ', at), text.size());
    const std::u16string_view word = text.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;
    const std::u16string longer =
        row.empty() ? std::u16string(word) : row + u' ' + std::u16string(word);
    if (textWidth(longer) <= width) {
      row = longer;
      continue;
    }
    if (!row.empty()) rows.push_back(row);
    row = Shortened(word, width, textWidth);
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  return rows;
}

TPreviewLayout PreviewLayout(int width, int height, int pixelsPerInch,
                             const std::vector<TStatusLine>& status, const TTextWidth& textWidth,
                             int rowHeight) {
  const auto scaled = [pixelsPerInch](int design) {
    return static_cast<int>(std::lround(design * pixelsPerInch / 96.0));
  };
  width = std::max(1, width);
  const int margin = scaled(kMargin);
  const int mapSide = scaled(kMapSide);
  const int besideLeft = margin + mapSide + margin;
  const bool beside = width - besideLeft - margin >= scaled(kMinStatusWidth);
  const int statusLeft = beside ? besideLeft : margin;
  const int statusWidth = std::max(1, width - statusLeft - margin);

  // The band under the coil for the map and these rows.
  const auto band = [&](std::size_t rows) {
    const int text = static_cast<int>(rows) * rowHeight;
    return beside ? margin + std::max(mapSide, text) + margin
                  : margin + mapSide + margin + text + margin;
  };
  TPreviewLayout layout;
  layout.rowHeight = rowHeight;
  layout.rows = Rows(status, statusWidth, true, textWidth);
  if (height - band(layout.rows.size()) < scaled(kMinCoilHeight)) {
    layout.rows = Rows(status, statusWidth, false, textWidth);
  }
  const int coilHeight = std::max(1, height - band(layout.rows.size()));
  const int mapTop = coilHeight + margin;
  const int statusTop = beside ? mapTop : mapTop + mapSide + margin;
  layout.coil = {0, 0, width, coilHeight};
  layout.map = {margin, mapTop, mapSide, mapSide};
  layout.status = {statusLeft, statusTop, statusWidth,
                   std::max(1, static_cast<int>(layout.rows.size()) * rowHeight)};
  return layout;
}

}  // namespace coil
