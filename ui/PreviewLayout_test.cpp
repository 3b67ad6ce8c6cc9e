#include "ui/PreviewLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/PreviewPlacement.h"

namespace coil {
namespace {

// A font of `perCharacter` pixels a character.
TTextWidth Monospaced(int perCharacter) {
  return [perCharacter](std::u16string_view text) {
    return perCharacter * static_cast<int>(text.size());
  };
}

bool Inside(const TPixelRect& inner, int width, int height) {
  return inner.left >= 0 && inner.top >= 0 && inner.left + inner.width <= width &&
         inner.top + inner.height <= height;
}

bool Overlap(const TPixelRect& a, const TPixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST(PreviewLayout, AtFullSizeTheMapSitsBesideTheStatusBelowTheCoil) {
  const std::vector<TStatusLine> status = {{u"33 x 33 points", false}};
  for (const int dpi : {96, 144, 192}) {
    const int width = kPreviewDesignWidth * dpi / 96, height = 388 * dpi / 96;
    const int rowHeight = 13 * dpi / 96;
    const TPreviewLayout layout =
        PreviewLayout(width, height, dpi, status, Monospaced(6 * dpi / 96), rowHeight);
    // Under the coil, the toggles' row: a row of text and 3 pixels above and below it at 96 dpi.
    const int toggles = rowHeight + 2 * static_cast<int>(std::lround(3 * dpi / 96.0));
    EXPECT_EQ(layout.coil, (TPixelRect{0, 0, width, height - 84 * dpi / 96 - toggles})) << dpi;
    EXPECT_EQ(layout.levels,
              (TPixelRect{6 * dpi / 96, layout.coil.height, width - 12 * dpi / 96, toggles}))
        << dpi;
    EXPECT_EQ(layout.map, (TPixelRect{6 * dpi / 96, layout.coil.height + toggles + 6 * dpi / 96,
                                      72 * dpi / 96, 72 * dpi / 96}))
        << dpi;
    EXPECT_EQ(layout.status.left, 84 * dpi / 96) << dpi;
    EXPECT_EQ(layout.status.top, layout.map.top) << dpi;
    EXPECT_EQ(layout.rows, status) << dpi;
  }
}

TEST(PreviewLayout, WrapsAtSpacesAndShortensAWordTooLongForARow) {
  const TTextWidth width = Monospaced(1);
  EXPECT_EQ(Wrapped(u"Neighbouring turns overlap", 20, width),
            (std::vector<std::u16string>{u"Neighbouring turns", u"overlap"}));
  EXPECT_EQ(Wrapped(u"a  b", 3, width), (std::vector<std::u16string>{u"a b"}));
  EXPECT_EQ(Wrapped(u"Neighbouring", 6, width), (std::vector<std::u16string>{u"Neigh\u2026"}));
  EXPECT_EQ(Shortened(u"Z top 0 -> 20", 8, width), u"Z top 0\u2026");
  EXPECT_EQ(Shortened(u"Z top 0 -> 20", 7, width), u"Z top\u2026");
  EXPECT_EQ(Shortened(u"fits", 4, width), u"fits");
}

// "Z bottom 255 -> 235" is one item: rows break before it or after it, never inside it, unless it
// alone is wider than a row.
TEST(PreviewLayout, WrapsALineBetweenItsItems) {
  const TTextWidth width = Monospaced(1);
  const TStatusLine heights =
      TStatusLine::Items({u"Z top 0 -> 20,", u"Z bottom 255 -> 235"}, false);
  EXPECT_EQ(Wrapped(heights, 30, width),
            (std::vector<std::u16string>{u"Z top 0 -> 20,", u"Z bottom 255 -> 235"}));
  EXPECT_EQ(Wrapped(heights, 34, width),
            (std::vector<std::u16string>{u"Z top 0 -> 20, Z bottom 255 -> 235"}));
  EXPECT_EQ(Wrapped(heights, 12, width),
            (std::vector<std::u16string>{u"Z top 0 ->", u"20,", u"Z bottom 255", u"-> 235"}));
  const TStatusLine level =
      TStatusLine::Items({u"Low:", u"81 vertices (9 x 9),", u"47.3% of the volume"}, false);
  EXPECT_EQ(Wrapped(level, 26, width),
            (std::vector<std::u16string>{u"Low: 81 vertices (9 x 9),", u"47.3% of the volume"}));
}

// The toggles: the hint, then one for each level in its order, side by side across the row under
// the coil; where the full names have no room, shorter ones, or the digits alone.
TEST(PreviewLayout, PutsAToggleForEachLevelUnderTheCoil) {
  const std::vector<TStatusLine> status = {{u"Grid: 1089 points (33 x 33)", false}};
  const auto labels = [&](int width, int perCharacter) {
    std::vector<std::u16string> shown;
    for (const TLevelToggle& toggle :
         PreviewLayout(width, 400, 96, status, Monospaced(perCharacter), 13).toggles) {
      shown.push_back(toggle.label);
    }
    return shown;
  };
  EXPECT_EQ(labels(400, 5), (std::vector<std::u16string>{u"1 Grid", u"2 High", u"3 Medium",
                                                         u"4 Low", u"5 Lowest", u"6 Physics"}));
  EXPECT_EQ(labels(300, 6), (std::vector<std::u16string>{u"1 Grid", u"2 High", u"3 Med", u"4 Low",
                                                         u"5 Lwst", u"6 Phys"}));
  EXPECT_EQ(labels(160, 6), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5", u"6"}));
  const TPreviewLayout layout = PreviewLayout(300, 400, 96, status, Monospaced(6), 13);
  EXPECT_EQ(layout.hint.left, layout.levels.left);
  EXPECT_EQ(layout.hint.width, 6 * static_cast<int>(kLevelKeyHint.size()) + 2);
  for (std::size_t i = 0; i < layout.toggles.size(); ++i) {
    const TPixelRect& r = layout.toggles[i].rect;
    EXPECT_EQ(layout.toggles[i].level, kLevels[i].level);
    EXPECT_EQ(LevelAt(layout, r.left + r.width / 2, r.top + r.height / 2), kLevels[i].level);
    EXPECT_EQ(r.left, i == 0 ? layout.hint.left + layout.hint.width
                             : layout.toggles[i - 1].rect.left + layout.toggles[i - 1].rect.width);
  }
  const TPixelRect& last = layout.toggles.back().rect;
  EXPECT_EQ(last.left + last.width, layout.levels.left + layout.levels.width);
  EXPECT_EQ(LevelAt(layout, layout.hint.left + 1, layout.hint.top + 1), std::nullopt);
  EXPECT_EQ(LevelAt(layout, 150, layout.coil.height / 2), std::nullopt);
}

// Every size from the smallest preview up, at every resolution, with few or many status lines:
// every row fits its width, the rows fit the client area below the map or beside it, and the
// map and the status never cover the coil or each other. Where wrapping leaves the coil room,
// the rows hold every word of the lines.
TEST(PreviewLayout, FitsEverySizeFromTheSmallestUp) {
  std::vector<TStatusLine> few = {
      {u"Grid: 1089 points (33 x 33)", false},
      TStatusLine::Items({u"Z top 0 -> 20,", u"Z bottom 255 -> 235"}, false)};
  std::vector<TStatusLine> many = few;
  many.push_back(
      TStatusLine::Items({u"Neighbouring turns overlap", u"from 0.00 to 1.00 turns"}, true));
  many.push_back({u"The tube reaches across the axis from 0.00 to 0.12 turns", true});
  many.push_back({u"Height 0 to 255 in 257 rows", false});
  many.push_back({u"Ends 12.5 steps apart at the seam", false});
  for (const int dpi : {96, 144, 192}) {
    const auto scaled = [dpi](int design) { return design * dpi / 96; };
    const TTextWidth textWidth = Monospaced(scaled(6));
    const int rowHeight = scaled(13);
    for (const std::vector<TStatusLine>* status : {&few, &many}) {
      for (int width = scaled(kPreviewMinDesignWidth); width <= scaled(400); width += 7) {
        for (int height = scaled(kPreviewMinDesignHeight); height <= scaled(800); height += 23) {
          SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " +
                       std::to_string(dpi) + ", lines " + std::to_string(status->size()));
          const TPreviewLayout layout =
              PreviewLayout(width, height, dpi, *status, textWidth, rowHeight);
          EXPECT_TRUE(Inside(layout.coil, width, height));
          EXPECT_TRUE(Inside(layout.levels, width, height));
          EXPECT_TRUE(Inside(layout.map, width, height));
          EXPECT_TRUE(Inside(layout.status, width, height));
          EXPECT_GE(layout.coil.height, scaled(32));
          EXPECT_FALSE(Overlap(layout.map, layout.coil));
          EXPECT_FALSE(Overlap(layout.status, layout.coil));
          EXPECT_FALSE(Overlap(layout.status, layout.map));
          for (const TPixelRect& other : {layout.coil, layout.map, layout.status}) {
            EXPECT_FALSE(Overlap(layout.levels, other));
          }
          ASSERT_EQ(layout.toggles.size(), std::size(kLevels));
          for (const TLevelToggle& toggle : layout.toggles) {
            EXPECT_TRUE(Inside(toggle.rect, width, height));
            EXPECT_GE(toggle.rect.top, layout.levels.top);
            EXPECT_LE(toggle.rect.top + toggle.rect.height,
                      layout.levels.top + layout.levels.height);
            EXPECT_LE(textWidth(toggle.label), toggle.rect.width);
          }
          EXPECT_EQ(layout.status.height, static_cast<int>(layout.rows.size()) * rowHeight);
          std::u16string words, shown;
          for (const TStatusLine& line : *status) words += line.Text() + u' ';
          for (const TStatusLine& row : layout.rows) {
            EXPECT_LE(textWidth(row.Text()), layout.status.width);
            shown += row.Text() + u' ';
          }
          EXPECT_GE(layout.rows.size(), status->size());
          if (shown.find(u'\u2026') == std::u16string::npos) {
            EXPECT_EQ(shown, words);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace coil
