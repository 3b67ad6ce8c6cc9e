#include "ui/PreviewStatus.h"

#include <gtest/gtest.h>

#include <memory>

#include "coil/CoilGenerator.h"
#include "testing/StatusLines.h"
#include "text/SignificantText.h"
#include "text/Widened.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

TEST(PreviewStatus, SaysTheGridTheHeightsThatOkMovesAndWhereTheTubeMeetsItself) {
  const TDecimalSeparatorScope comma(u',');
  TCoilSettings unmoved;
  unmoved.ZPosTop = 20;
  unmoved.ZPosBottom = 235;
  // Two half turns, both ends on one radius: the tube 40 wide where the turns are 39 apart.
  TCoilSettings stacked = unmoved;
  stacked.WidthTop = stacked.WidthBottom = 40;
  stacked.ZPosTop = 40;
  stacked.ZPosBottom = 118;
  stacked.DiameterTop = stacked.DiameterBottom = 254;
  // A tube 60 wide around a helix 20 to 60 steps from the axis: across it until a quarter of the
  // half turn, where the helix radius passes 30.
  TCoilSettings acrossTheAxis = unmoved;
  acrossTheAxis.TotalCoils = 1;
  acrossTheAxis.WidthTop = acrossTheAxis.WidthBottom = 60;
  acrossTheAxis.ZPosTop = acrossTheAxis.ZPosBottom = 127;
  acrossTheAxis.DiameterTop = 40;
  acrossTheAxis.DiameterBottom = 120;
  // Beyond the map's cube on x and y; and a tube of no width, with no surface.
  TCoilSettings fat = unmoved;
  fat.DiameterTop = fat.DiameterBottom = 240;
  fat.WidthTop = fat.WidthBottom = 30;
  fat.ZPosTop = 30;
  fat.ZPosBottom = 225;
  TCoilSettings noWidth = unmoved;
  noWidth.WidthTop = noWidth.WidthBottom = 0;
  // Eight half turns of a tube 45 wide: 0 to 255 as shown, they would clear each other; OK
  // builds them from 45 to 210, where they overlap, and the warning is about that coil.
  TCoilSettings clampedTogether;
  clampedTogether.TotalCoils = 8;
  clampedTogether.WidthTop = clampedTogether.WidthBottom = 45;
  // The tube just as wide as the turns are apart as OK builds them, 51 steps: they touch, which
  // is no overlap. The mesh's faces, flat across cells of 39 degrees of the helix, cut each its
  // own way, reach 2.5 steps into the next turn's: the consumers' meshes do cross themselves.
  TCoilSettings touching;
  touching.TotalCoils = 6;
  touching.WidthTop = touching.WidthBottom = 51;
  touching.DiameterTop = touching.DiameterBottom = 120;
  const struct {
    TShownCoil shown;
    std::vector<TStatusLine> status;
  } cases[] = {
      {{TCoilSettings{}, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"Z top 0 -> 20,|Z bottom 255 -> 235", false)}},
      {{unmoved, 6}, {Line(u"Grid:|1285 points (5 x 257)", false)}},
      {{unmoved, -1}, {Line(u"Grid:|1089 points (33 x 33)", false)}},
      {{stacked, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"Neighbouring turns overlap|from 0,00 to 1,00 turns", true),
        Line(u"Map flattens 281 points:|x, y by up to 20,0", true),
        Line(u"The viewer's mesh crosses itself|from high down", true),
        Line(u"The physics shape crosses itself", true)}},
      {{acrossTheAxis, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"The tube reaches across the axis|from 0,00 to 0,12 turns", true)}},
      {{fat, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"Map flattens 119 points:|x, y by up to 8,0", true)}},
      {{noWidth, 4},
       {Line(u"Grid:|1105 points (17 x 65)", false),
        Line(u"Too little surface:|the viewer shows a sphere|from high to low", true)}},
      {{clampedTogether, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"Z top 0 -> 45,|Z bottom 255 -> 210", false),
        Line(u"Neighbouring turns overlap|from 0,00 to 3,00 turns", true),
        Line(u"Map flattens 15 points:|x by up to 1,5", true),
        Line(u"The viewer's mesh crosses itself|from high down", true),
        Line(u"The physics shape crosses itself", true)}},
      {{touching, 0},
       {Line(u"Grid:|1089 points (33 x 33)", false),
        Line(u"Z top 0 -> 51,|Z bottom 255 -> 204", false),
        Line(u"The viewer's mesh crosses itself|from high down", true),
        Line(u"The physics shape crosses itself", true)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewStatus(c.shown), c.status) << c.shown.sizeCode;
  }
}

TEST(OverlapStatus, SpansAKindsStretchesFromTheEarliestStartToTheLatestEnd) {
  const TDecimalSeparatorScope comma(u',');
  constexpr auto kTurns = TOverlapKind::NeighbouringTurns;
  constexpr auto kAxis = TOverlapKind::Axis;
  const std::vector<TTurnOverlap> overlaps = {{kTurns, 1.0, 1.5, 40, 30},
                                              {kAxis, 0.75, 0.8, 30, 20},
                                              {kTurns, 0.25, 0.5, 45, 30},
                                              {kAxis, 0.1, 0.2, 30, 20},
                                              {kAxis, 0.3, 0.4, 30, 20}};
  EXPECT_EQ(OverlapStatus(overlaps, kTurns),
            Line(u"Neighbouring turns overlap|from 0,25 to 1,50 turns", true));
  EXPECT_EQ(OverlapStatus(overlaps, kAxis),
            Line(u"The tube reaches across the axis|from 0,10 to 0,80 turns", true));
  EXPECT_EQ(OverlapStatus({{kTurns, 0, 2, 40, 30}, {kTurns, 0.5, 1, 40, 30}}, kTurns),
            Line(u"Neighbouring turns overlap|from 0,00 to 2,00 turns", true));
  EXPECT_EQ(OverlapStatus({{kTurns, 0, 2, 40, 30}}, kAxis), std::nullopt);
}

// Where the consumers' meshes fall apart, from which level down: eight half turns cross
// themselves from the third level on; a tube of no width is the viewer's sphere but at the
// lowest level, which the viewer shows as it is.
TEST(PreviewStatus, SaysFromWhichLevelTheMeshesCrossThemselvesOrBecomeTheSphere) {
  TCoilSettings turns;
  turns.TotalCoils = 8;
  EXPECT_EQ(
      PreviewStatus(TShownCoil{turns, 0}),
      (std::vector<TStatusLine>{Line(u"Grid:|1089 points (33 x 33)", false),
                                Line(u"Z top 0 -> 20,|Z bottom 255 -> 235", false),
                                Line(u"The viewer's mesh crosses itself|from low down", true)}));
  TCoilSettings noWidth;
  noWidth.WidthTop = noWidth.WidthBottom = 0;
  const std::vector<TStatusLine> sphere = PreviewStatus(TShownCoil{noWidth, 0}, TLevel::Low);
  EXPECT_EQ(sphere.front(), Line(u"Low:|the viewer's sphere,|81 vertices (9 x 9),|"
                                 u"the grid encloses nothing",
                                 false));
  EXPECT_EQ(sphere.back(),
            Line(u"Too little surface:|the viewer shows a sphere|from high to low", true));
}

// On a map that is not square the viewer splits each level's budget of vertices by the map's
// proportions: the first line names the level's columns (around the tube) by its rows (along
// the coil), on a map wider than tall (64x16, size 1) and on one taller than wide (16x64, 4).
TEST(PreviewStatus, NamesALevelsColumnsByRowsOnAMapThatIsNotSquare) {
  const struct {
    std::int32_t sizeCode;
    TLevel level;
    std::u16string_view shown;
  } cases[] = {
      {1, TLevel::High, u"High: 1105 vertices (65 x 17),"},
      {1, TLevel::Medium, u"Medium: 297 vertices (33 x 9),"},
      {1, TLevel::Low, u"Low: 85 vertices (17 x 5),"},
      {1, TLevel::Lowest, u"Lowest: 50 vertices (10 x 5),"},
      {1, TLevel::Physics, u"Physics: 1105 vertices (65 x 17),"},
      {4, TLevel::High, u"High: 1105 vertices (17 x 65),"},
      {4, TLevel::Medium, u"Medium: 297 vertices (9 x 33),"},
      {4, TLevel::Low, u"Low: 85 vertices (5 x 17),"},
      {4, TLevel::Lowest, u"Lowest: 50 vertices (5 x 10),"},
      {4, TLevel::Physics, u"Physics: 1105 vertices (17 x 65),"},
  };
  for (const auto& c : cases) {
    const TStatusLine first =
        PreviewStatus(TShownCoil{TCoilSettings{}, c.sizeCode}, c.level).front();
    EXPECT_EQ(first.Text().substr(0, c.shown.size()), c.shown)
        << "size " << c.sizeCode << ": " << testing::PrintToString(first);
  }
}

// Each level shown gives its own figures, on a map that is not square too: from how far the viewer
// draws it and how far off it is, as measured of that level's mesh.
TEST(PreviewStatus, GivesTheFiguresOfTheLevelShownOnAMapThatIsNotSquare) {
  TInspectionRequest request = PreviewInspection(false);
  request.figures = true;
  for (const std::int32_t code : {1, 4}) {
    const auto record = std::make_unique<TSPCtrlState>();
    TCoilSettings settings;
    GenerateCoil(*record, settings, code);
    const TCoilReport report = InspectCoil({TCoilSettings{}, code}, *record, request);
    for (const TLevelFigures& figures : *report.figures) {
      const std::vector<TStatusLine> status = PreviewStatus(report, figures.level);
      ASSERT_GE(status.size(), 2u);
      const std::u16string line = status[1].Text();
      const std::u16string metres = Widened(SignificantText(*figures.errorMetres)) + u" m";
      EXPECT_NE(line.find(metres), std::u16string::npos) << testing::PrintToString(status[1]);
      if (figures.errorPixels) {
        const std::u16string pixels = Widened(SignificantText(*figures.errorPixels)) + u" px";
        EXPECT_NE(line.find(pixels), std::u16string::npos) << testing::PrintToString(status[1]);
      }
    }
  }
}

// An error whose measurement ran out of its work is said to be at least what it found.
TEST(PreviewStatus, SaysTheErrorIsAtLeastWhereItsMeasurementDidNotSettle) {
  TInspectionRequest request = PreviewInspection(false);
  request.figures = true;
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, 0);
  TCoilReport report = InspectCoil({TCoilSettings{}, 0}, *record, request);
  for (TLevelFigures& figures : *report.figures) figures.errorSettled = false;
  const TLevelFigures& medium = (*report.figures)[1];
  EXPECT_NE(PreviewStatus(report, TLevel::Medium)[1].Text().find(
                u"off by at least " + Widened(SignificantText(*medium.errorPixels)) + u" px"),
            std::u16string::npos);
  const TLevelFigures& physics = (*report.figures)[4];
  EXPECT_EQ(PreviewStatus(report, TLevel::Physics)[1].Text(),
            u"Off by at least " + Widened(SignificantText(*physics.errorMetres)) + u" m");
}

}  // namespace
}  // namespace coil
