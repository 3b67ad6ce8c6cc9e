#include "ui/PreviewLayout.h"

#include <gtest/gtest.h>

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
    const TPreviewLayout layout =
        PreviewLayout(width, height, dpi, status, Monospaced(6 * dpi / 96), 13 * dpi / 96);
    EXPECT_EQ(layout.coil, (TPixelRect{0, 0, width, height - 84 * dpi / 96})) << dpi;
    EXPECT_EQ(layout.map, (TPixelRect{6 * dpi / 96, layout.coil.height + 6 * dpi / 96,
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

// Every size from the smallest preview up, at every resolution, with few or many status lines:
// every row fits its width, the rows fit the client area below the map or beside it, and the
// map and the status never cover the coil or each other. Where wrapping leaves the coil room,
// the rows hold every word of the lines.
TEST(PreviewLayout, FitsEverySizeFromTheSmallestUp) {
  std::vector<TStatusLine> few = {{u"33 x 33 points", false},
                                  {u"Z top 0 -> 20, Z bottom 255 -> 235", false}};
  std::vector<TStatusLine> many = few;
  many.push_back({u"Neighbouring turns overlap from 0.00 to 1.00 turns", true});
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
          EXPECT_TRUE(Inside(layout.map, width, height));
          EXPECT_TRUE(Inside(layout.status, width, height));
          EXPECT_GE(layout.coil.height, scaled(32));
          EXPECT_FALSE(Overlap(layout.map, layout.coil));
          EXPECT_FALSE(Overlap(layout.status, layout.coil));
          EXPECT_FALSE(Overlap(layout.status, layout.map));
          EXPECT_EQ(layout.status.height, static_cast<int>(layout.rows.size()) * rowHeight);
          std::u16string words, shown;
          for (const TStatusLine& line : *status) words += line.text + u' ';
          for (const TStatusLine& row : layout.rows) {
            EXPECT_LE(textWidth(row.text), layout.status.width);
            shown += row.text + u' ';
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
