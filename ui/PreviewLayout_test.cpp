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

bool Contains(const TPixelRect& outer, const TPixelRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

bool Overlap(const TPixelRect& a, const TPixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST(PreviewLayout, AtFullSizeTheMapSitsBesideTheStatusBelowTheCoilAndTheFieldsAtTheBottom) {
  const std::vector<TStatusLine> status = {{u"33 x 33 points", false}};
  for (const int dpi : {96, 144, 192}) {
    const int width = kPreviewDesignWidth * dpi / 96, height = 388 * dpi / 96;
    const int rowHeight = 13 * dpi / 96;
    const TPreviewLayout layout =
        PreviewLayout(width, height, dpi, status, Monospaced(5 * dpi / 96), rowHeight);
    // Under the coil, the toggles' row: a row of text and 3 pixels above and below it at 96 dpi;
    // the fields' row at the bottom is as high.
    const int toggles = rowHeight + 2 * static_cast<int>(std::lround(3 * dpi / 96.0));
    const int margin = 6 * dpi / 96;
    EXPECT_EQ(layout.settings,
              (TPixelRect{margin, height - margin - toggles, width - 2 * margin, toggles}))
        << dpi;
    EXPECT_EQ(layout.coil,
              (TPixelRect{0, 0, width, height - 84 * dpi / 96 - toggles - toggles - margin}))
        << dpi;
    EXPECT_EQ(layout.levels, (TPixelRect{margin, layout.coil.height, width - 2 * margin, toggles}))
        << dpi;
    EXPECT_EQ(layout.map, (TPixelRect{margin, layout.coil.height + toggles + margin, 72 * dpi / 96,
                                      72 * dpi / 96}))
        << dpi;
    EXPECT_EQ(layout.map.top + layout.map.height + margin, layout.settings.top) << dpi;
    EXPECT_EQ(layout.status.left, 84 * dpi / 96) << dpi;
    EXPECT_EQ(layout.status.top, layout.map.top) << dpi;
    EXPECT_EQ(layout.rows, status) << dpi;
    // Both fields in the row, with their full labels.
    EXPECT_EQ(layout.prim.label, u"Prim size (m)") << dpi;
    EXPECT_EQ(layout.detail.label, u"Volume detail") << dpi;
    EXPECT_EQ(layout.detail.edit.top, layout.settings.top) << dpi;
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
// the coil, and the Save button at its end; where the full names have no room beside the button,
// shorter ones, or the digits alone.
TEST(PreviewLayout, PutsAToggleForEachLevelAndTheSaveButtonUnderTheCoil) {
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
  EXPECT_EQ(labels(300, 5), (std::vector<std::u16string>{u"1 Grid", u"2 High", u"3 Med", u"4 Low",
                                                         u"5 Lwst", u"6 Phys"}));
  EXPECT_EQ(labels(160, 6), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5", u"6"}));
  const TPreviewLayout layout = PreviewLayout(300, 400, 96, status, Monospaced(5), 13);
  EXPECT_EQ(layout.hint.left, layout.levels.left);
  EXPECT_EQ(layout.hint.width, 5 * static_cast<int>(kLevelKeyHint.size()) + 1);
  for (std::size_t i = 0; i < layout.toggles.size(); ++i) {
    const TPixelRect& r = layout.toggles[i].rect;
    EXPECT_EQ(layout.toggles[i].level, kLevels[i].level);
    EXPECT_EQ(LevelAt(layout, r.left + r.width / 2, r.top + r.height / 2), kLevels[i].level);
    EXPECT_EQ(r.left, i == 0 ? layout.hint.left + layout.hint.width
                             : layout.toggles[i - 1].rect.left + layout.toggles[i - 1].rect.width);
  }
  // The button: its label and 4 pixels on either side, at the row's end, a margin after the last
  // toggle.
  const TPixelRect& last = layout.toggles.back().rect;
  EXPECT_EQ(layout.save, (TPixelRect{layout.levels.left + layout.levels.width - 43,
                                     layout.levels.top, 43, layout.levels.height}));
  EXPECT_EQ(last.left + last.width + 6, layout.save.left);
  EXPECT_EQ(LevelAt(layout, layout.save.left + 1, layout.save.top + 1), std::nullopt);
  EXPECT_EQ(LevelAt(layout, layout.hint.left + 1, layout.hint.top + 1), std::nullopt);
  EXPECT_EQ(LevelAt(layout, 150, layout.coil.height / 2), std::nullopt);
}

// The fields of the prim's size and the detail, each after its label and with its arrows after
// it: in one row with the full labels where they fit, else with the short ones, else in two rows
// (the fields lined up after the wider label); the prim's field takes the room left.
TEST(PreviewLayout, PutsTheFieldsInOneRowOrTwoWithTheirLabelsBeforeThem) {
  const std::vector<TStatusLine> status = {{u"Grid: 1089 points (33 x 33)", false}};
  const TTextWidth textWidth = Monospaced(5);
  const struct {
    int width;
    std::u16string_view primLabel, detailLabel;
    bool oneRow;
  } cases[] = {
      {300, u"Prim size (m)", u"Volume detail", true},
      {260, u"Prim (m)", u"Detail", true},
      {200, u"Prim size (m)", u"Volume detail", false},
      {160, u"Prim (m)", u"Detail", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const TPreviewLayout layout = PreviewLayout(c.width, 400, 96, status, textWidth, 13);
    EXPECT_EQ(layout.prim.label, c.primLabel);
    EXPECT_EQ(layout.detail.label, c.detailLabel);
    EXPECT_EQ(layout.prim.labelRect.left, layout.settings.left);
    for (const TSettingField* field : {&layout.prim, &layout.detail}) {
      EXPECT_EQ(field->labelRect.width, textWidth(field->label));
      EXPECT_EQ(field->arrows.left, field->edit.left + field->edit.width);
      EXPECT_EQ(field->arrows.width, 16);
      EXPECT_EQ(field->labelRect.top, field->edit.top);
      EXPECT_EQ(field->arrows.top, field->edit.top);
    }
    // The prim's field shows a size of three sides in full, and ends the row or its own.
    EXPECT_GE(layout.prim.edit.width, textWidth(u"0.5 x 0.5 x 2") + 8);
    const TPixelRect& end = c.oneRow ? layout.detail.arrows : layout.prim.arrows;
    EXPECT_EQ(end.left + end.width, layout.settings.left + layout.settings.width);
    EXPECT_EQ(layout.detail.edit.width, textWidth(u"8.25") + 8);
    if (c.oneRow) {
      EXPECT_EQ(layout.detail.edit.top, layout.prim.edit.top);
      EXPECT_EQ(layout.detail.labelRect.left, layout.prim.arrows.left + 16 + 12);
      EXPECT_EQ(layout.settings.height, layout.prim.edit.height);
    } else {
      EXPECT_EQ(layout.detail.labelRect.left, layout.settings.left);
      EXPECT_EQ(layout.detail.edit.left, layout.prim.edit.left);
      EXPECT_EQ(layout.detail.edit.top, layout.prim.edit.top + layout.prim.edit.height + 4);
      EXPECT_EQ(layout.settings.height, 2 * layout.prim.edit.height + 4);
    }
  }
}

// Every size from the smallest preview up, at every resolution, with few or many status lines:
// every row fits its width, the rows fit the client area below the map or beside it, and the
// coil, the toggles with the Save button, the map, the status and the fields never cover each
// other. Where wrapping leaves the coil room, the rows hold every word of the lines.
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
          EXPECT_GE(layout.coil.height, scaled(32));
          const std::vector<TPixelRect> parts = {layout.coil, layout.levels, layout.map,
                                                 layout.status, layout.settings};
          for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i], width, height)) << i;
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(parts[i], parts[j])) << i;
          }
          // The fields' parts lie in their band, apart, and show their labels whole; the band
          // is where it is whatever the status says.
          const std::vector<TPixelRect> fields = {layout.prim.labelRect, layout.prim.edit,
                                                  layout.prim.arrows,    layout.detail.labelRect,
                                                  layout.detail.edit,    layout.detail.arrows};
          for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_TRUE(Contains(layout.settings, fields[i])) << i;
            EXPECT_GT(fields[i].width, 0) << i;
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(fields[i], fields[j])) << i;
          }
          EXPECT_EQ(layout.prim.labelRect.width, textWidth(layout.prim.label));
          EXPECT_EQ(layout.detail.labelRect.width, textWidth(layout.detail.label));
          EXPECT_EQ(layout.settings,
                    PreviewLayout(width, height, dpi, {}, textWidth, rowHeight).settings);
          EXPECT_TRUE(Contains(layout.levels, layout.save));
          EXPECT_GE(layout.save.width, textWidth(kSaveLabel));
          ASSERT_EQ(layout.toggles.size(), std::size(kLevels));
          for (const TLevelToggle& toggle : layout.toggles) {
            EXPECT_TRUE(Contains(layout.levels, toggle.rect));
            EXPECT_FALSE(Overlap(toggle.rect, layout.save));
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
