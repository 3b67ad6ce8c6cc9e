#include "ui/CoilPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <thread>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"
#include "testing/GeneratedRecord.h"
#include "testing/SettingsFixture.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/toolkit/ScriptedUser.h"
#include "toolkit/Locale.h"
#include "ui/CoilDlgForm.h"
#include "ui/uCoilDlg.h"

namespace coil {

// Where a status line differs, shown as text.
void PrintTo(const TStatusLine& line, std::ostream* os) {
  *os << (line.warning ? "warning \"" : "\"");
  for (const std::u16string& item : line.items) {
    if (&item != &line.items.front()) *os << '|';
    for (char16_t c : item) *os << (c < 0x80 ? static_cast<char>(c) : '?');
  }
  *os << '"';
}

namespace {

class CoilPreview : public SettingsFixture {};

// The fit of the map of the coil that `shown` gives.
TSculptMapFit FitOf(const TShownCoil& shown) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings = shown.settings;
  GenerateCoil(*record, settings, shown.sizeCode);
  return SculptMapFit(record->CP, GridSizeForCode(shown.sizeCode));
}

// The coil that `shown` gives, its map and the consumers' meshes of it.
struct TGeneratedCoil {
  std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();
  TGridSize grid{};
  TSculptMapFit fit;
  TConsumerMeshes levels;
};
std::unique_ptr<TGeneratedCoil> Generated(const TShownCoil& shown) {
  auto coil = std::make_unique<TGeneratedCoil>();
  TCoilSettings settings = shown.settings;
  GenerateCoil(*coil->record, settings, shown.sizeCode);
  coil->grid = GridSizeForCode(shown.sizeCode);
  coil->fit = SculptMapFit(coil->record->CP, coil->grid);
  BuildConsumerMeshes(SculptMapImage(coil->record->CP, coil->grid), coil->record->CP, coil->grid,
                      coil->levels);
  return coil;
}

// A line of the items between the bars of `items`.
TStatusLine Line(std::u16string_view items, bool warning) {
  std::vector<std::u16string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t bar = std::min(items.find(u'|', at), items.size());
    parts.emplace_back(items.substr(at, bar - at));
    if (bar == items.size()) break;
    at = bar + 1;
  }
  return TStatusLine::Items(std::move(parts), warning);
}

std::vector<TStatusLine> StatusOf(const TShownCoil& shown, TLevel level = TLevel::Grid) {
  const auto coil = Generated(shown);
  return PreviewStatus(shown, coil->fit, coil->levels, level);
}

TEST_F(CoilPreview, ShowsTheCoilAsTheControlsShowItAndTouchesNoSetting) {
  TMemoryRegistryStore store;
  TCoilDlg dlg(nullptr, store);
  TShownCoil shownWhileOpen{};
  TScriptedUser user({[&](TForm&) {
                        dlg.TrackBar2->UserMoveTo(50);
                        dlg.TrackBar5->UserMoveTo(100);
                        dlg.ComboBox1->UserSelect(4);
                        dlg.ComboBox2->UserSelect(2);
                        dlg.CheckBox1->UserClick();
                        dlg.RadioButton2->UserClick();
                        shownWhileOpen = ShownCoil(dlg);
                      },
                      [](TForm& form) { form.UserClose(); }});
  const TModalDriverScope scope(&user);
  auto record = std::make_unique<TSPCtrlState>();
  EXPECT_FALSE(dlg.Execute(*record));

  TCoilSettings expected;
  expected.WidthTop = 50;
  expected.ZPosBottom = 100;
  expected.Shape = 2;
  expected.ShapeRotated = true;
  expected.Clockwize = -1;
  EXPECT_EQ(shownWhileOpen, (TShownCoil{expected, 4}));
  // The dialog's own rules: only the lists write through while it is open.
  TCoilSettings kept;
  kept.Shape = 2;
  EXPECT_EQ(CoilSettings, kept);
  EXPECT_EQ(SizeCode, 4);
}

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
    EXPECT_EQ(StatusOf(c.shown), c.status) << c.shown.sizeCode;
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

TEST(TCoilPreview, DrawsTheGeneratorsCoilAndRedrawsOnlyWhatChanged) {
  TCoilSettings settings;
  settings.Shape = 3;
  const TShownCoil shown{settings, 1};
  TCoilPreview preview;
  const TLevel grid = TLevel::Grid;
  EXPECT_TRUE(preview.IsStale(shown, grid, TView{}, 120, 90));
  const TPreviewFrame& frame = preview.Draw(shown, grid, TView{}, 120, 90);
  EXPECT_FALSE(preview.IsStale(shown, grid, TView{}, 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, grid, Zoomed(TView{}, 120), 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, grid, TView{}, 121, 90));
  EXPECT_TRUE(preview.IsStale({settings, 2}, grid, TView{}, 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, TLevel::Low, TView{}, 120, 90));

  const auto record = GeneratedRecord(settings, 1);
  const TImage coil = RenderCoilPicture({.points = record->CP,
                                         .grid = GridSizeForCode(1),
                                         .view = TView{},
                                         .width = 120,
                                         .height = 90});
  EXPECT_EQ(frame.coil.rgb, coil.rgb);
  EXPECT_EQ(frame.map.rgb, SculptMapImage(record->CP, GridSizeForCode(1)).rgb);
  EXPECT_EQ(frame.status, StatusOf(shown));
}

// Each level is drawn as the renderer draws the consumer's mesh that stands for the grid, and
// the status's first line says what is shown.
TEST(TCoilPreview, DrawsTheLevelShownAndNamesIt) {
  const TShownCoil shown{TCoilSettings{}, 0};
  const auto coil = Generated(shown);
  TCoilPreview preview;
  for (const TLevelInfo& info : kLevels) {
    if (info.level == TLevel::Grid) continue;
    const TLevelMesh& level = coil->levels.At(info.level);
    const TPreviewFrame& frame = preview.Draw(shown, info.level, TView{}, 120, 90);
    EXPECT_EQ(frame.coil.rgb,
              RenderCoilPicture({.points = level.CP(),
                                 .grid = level.grid,
                                 .view = TView{},
                                 .width = 120,
                                 .height = 90,
                                 .look = LevelLook(level, coil->record->CP, coil->grid)})
                  .rgb)
        << info.name;
    EXPECT_EQ(frame.status, StatusOf(shown, info.level)) << info.name;
  }
  EXPECT_EQ(StatusOf(shown, TLevel::Medium).front(),
            Line(u"Medium:|289 vertices (17 x 17),|88.3% of the grid's volume", false));
  EXPECT_EQ(StatusOf(shown, TLevel::Physics).front(),
            Line(u"Physics:|1089 vertices (33 x 33),|99.5% of the grid's volume", false));
}

// Where the consumers' meshes fall apart, from which level down: eight half turns cross
// themselves from the third level on; a tube of no width is the viewer's sphere but at the
// lowest level, which the viewer shows as it is.
TEST(PreviewStatus, SaysFromWhichLevelTheMeshesCrossThemselvesOrBecomeTheSphere) {
  TCoilSettings turns;
  turns.TotalCoils = 8;
  EXPECT_EQ(
      StatusOf({turns, 0}),
      (std::vector<TStatusLine>{Line(u"Grid:|1089 points (33 x 33)", false),
                                Line(u"Z top 0 -> 20,|Z bottom 255 -> 235", false),
                                Line(u"The viewer's mesh crosses itself|from low down", true)}));
  TCoilSettings noWidth;
  noWidth.WidthTop = noWidth.WidthBottom = 0;
  const std::vector<TStatusLine> sphere = StatusOf({noWidth, 0}, TLevel::Low);
  EXPECT_EQ(sphere.front(), Line(u"Low:|the viewer's sphere,|81 vertices (9 x 9),|"
                                 u"the grid encloses nothing",
                                 false));
  EXPECT_EQ(sphere.back(),
            Line(u"Too little surface:|the viewer shows a sphere|from high to low", true));
}

// In the window's preview the crossings are found on a thread of their own: the status comes at
// once, and takes the answer when it is there.
TEST(TCoilPreview, TakesTheCrossingsFromTheBackgroundWhenTheyCome) {
  TCoilSettings turns;
  turns.TotalCoils = 8;
  const TShownCoil shown{turns, 0};
  const std::vector<TStatusLine> complete = StatusOf(shown);
  std::vector<TStatusLine> unanswered = complete;
  unanswered.pop_back();  // the crossings
  TCoilPreview preview(96, TCrossingWait::InBackground);
  // At once: without the crossings, unless the search was quicker than the frame.
  const std::vector<TStatusLine> first = preview.Draw(shown, TLevel::Grid, TView{}, 120, 90).status;
  EXPECT_TRUE(first == unanswered || first == complete);
  for (int i = 0; i < 1000 && preview.CrossingsPending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(preview.CrossingsPending());
  EXPECT_EQ(preview.Status(shown, TLevel::Grid), complete);
  EXPECT_EQ(preview.IsStale(shown, TLevel::Grid, TView{}, 120, 90), first != complete);
  EXPECT_EQ(preview.Draw(shown, TLevel::Grid, TView{}, 120, 90).status, complete);
}

TEST(PreviewLevel, IsTheGridFirstAndEachLevelHasItsDigit) {
  EXPECT_EQ(PreviewLevel, TLevel::Grid);  // where the module starts
  EXPECT_EQ(LevelOfDigit(1), TLevel::Grid);
  EXPECT_EQ(LevelOfDigit(2), TLevel::High);
  EXPECT_EQ(LevelOfDigit(6), TLevel::Physics);
  EXPECT_EQ(LevelOfDigit(0), std::nullopt);
  EXPECT_EQ(LevelOfDigit(7), std::nullopt);
}

// A coil beyond the map's cube: the picture marks the points that the map flattens, and the map
// is shown flattened, as it is written.
TEST(TCoilPreview, MarksWhatTheMapFlattensAndShowsTheMapAsItIs) {
  TCoilSettings fat;
  fat.DiameterTop = fat.DiameterBottom = 255;
  fat.WidthTop = fat.WidthBottom = 100;
  const TShownCoil shown{fat, 0};
  TCoilPreview preview;
  const TPreviewFrame& frame = preview.Draw(shown, TLevel::Grid, TView{}, 120, 90);

  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings generated = fat;
  GenerateCoil(*record, generated, 0);
  const TSculptMapFit fit = FitOf(shown);
  ASSERT_TRUE(fit.Flattens());
  EXPECT_EQ(frame.coil.rgb, RenderCoilPicture({.points = record->CP,
                                               .grid = GridSizeForCode(0),
                                               .view = TView{},
                                               .width = 120,
                                               .height = 90,
                                               .marked = fit.flattened})
                                .rgb);
  EXPECT_NE(frame.coil.rgb, RenderCoilPicture({.points = record->CP,
                                               .grid = GridSizeForCode(0),
                                               .view = TView{},
                                               .width = 120,
                                               .height = 90})
                                .rgb);
  EXPECT_EQ(frame.map.rgb, SculptMapImage(record->CP, GridSizeForCode(0)).rgb);
  EXPECT_NE(std::find(frame.status.begin(), frame.status.end(),
                      Line(u"Map flattens 399 points:|x, y by up to 50.5", true)),
            frame.status.end());
}

TEST(PreviewView, DragTurnsAndTipsWheelZoomsWithinLimits) {
  const TView start;
  EXPECT_LT(Dragged(start, 10, 0).yawDegrees, start.yawDegrees);
  EXPECT_GT(Dragged(start, 0, 10).pitchDegrees, start.pitchDegrees);
  EXPECT_EQ(Dragged(start, 0, 10000).pitchDegrees, kMaxPitchDegrees);
  EXPECT_EQ(Dragged(start, 0, -10000).pitchDegrees, -kMaxPitchDegrees);
  EXPECT_DOUBLE_EQ(Zoomed(start, 120).zoom, 1.1);
  EXPECT_DOUBLE_EQ(Zoomed(Zoomed(start, 120), -120).zoom, 1.0);
  EXPECT_EQ(Zoomed(start, 120 * 100).zoom, kMaxZoom);
  EXPECT_EQ(Zoomed(start, -120 * 100).zoom, kMinZoom);
  EXPECT_EQ(PreviewView, TView{});  // where the module starts
}

}  // namespace
}  // namespace coil
