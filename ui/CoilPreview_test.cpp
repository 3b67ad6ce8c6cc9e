#include "ui/CoilPreview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "coil/CoilGenerator.h"
#include "render/SculptMap.h"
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
  for (char16_t c : line.text) *os << (c < 0x80 ? static_cast<char>(c) : '?');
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
  // is no overlap.
  TCoilSettings touching;
  touching.TotalCoils = 6;
  touching.WidthTop = touching.WidthBottom = 51;
  touching.DiameterTop = touching.DiameterBottom = 120;
  const struct {
    TShownCoil shown;
    std::vector<TStatusLine> status;
  } cases[] = {
      {{TCoilSettings{}, 0},
       {{u"33 x 33 points", false}, {u"Z top 0 -> 20, Z bottom 255 -> 235", false}}},
      {{unmoved, 6}, {{u"5 x 257 points", false}}},
      {{unmoved, -1}, {{u"33 x 33 points", false}}},
      {{stacked, 0},
       {{u"33 x 33 points", false},
        {u"Neighbouring turns overlap from 0,00 to 1,00 turns", true},
        {u"Map flattens 281 points: x, y by up to 20,0", true}}},
      {{acrossTheAxis, 0},
       {{u"33 x 33 points", false},
        {u"The tube reaches across the axis from 0,00 to 0,12 turns", true}}},
      {{fat, 0},
       {{u"33 x 33 points", false}, {u"Map flattens 119 points: x, y by up to 8,0", true}}},
      {{noWidth, 4},
       {{u"17 x 65 points", false},
        {u"Map has too little surface: the viewer shows a sphere", true}}},
      {{clampedTogether, 0},
       {{u"33 x 33 points", false},
        {u"Z top 0 -> 45, Z bottom 255 -> 210", false},
        {u"Neighbouring turns overlap from 0,00 to 3,00 turns", true},
        {u"Map flattens 15 points: x by up to 1,5", true}}},
      {{touching, 0}, {{u"33 x 33 points", false}, {u"Z top 0 -> 51, Z bottom 255 -> 204", false}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewStatus(c.shown, FitOf(c.shown)), c.status) << c.shown.sizeCode;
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
            (TStatusLine{u"Neighbouring turns overlap from 0,25 to 1,50 turns", true}));
  EXPECT_EQ(OverlapStatus(overlaps, kAxis),
            (TStatusLine{u"The tube reaches across the axis from 0,10 to 0,80 turns", true}));
  EXPECT_EQ(OverlapStatus({{kTurns, 0, 2, 40, 30}, {kTurns, 0.5, 1, 40, 30}}, kTurns),
            (TStatusLine{u"Neighbouring turns overlap from 0,00 to 2,00 turns", true}));
  EXPECT_EQ(OverlapStatus({{kTurns, 0, 2, 40, 30}}, kAxis), std::nullopt);
}

TEST(TCoilPreview, DrawsTheGeneratorsCoilAndRedrawsOnlyWhatChanged) {
  TCoilSettings settings;
  settings.Shape = 3;
  const TShownCoil shown{settings, 1};
  TCoilPreview preview;
  EXPECT_TRUE(preview.IsStale(shown, TView{}, 120, 90));
  const TPreviewFrame& frame = preview.Draw(shown, TView{}, 120, 90);
  EXPECT_FALSE(preview.IsStale(shown, TView{}, 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, Zoomed(TView{}, 120), 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, TView{}, 121, 90));
  EXPECT_TRUE(preview.IsStale({settings, 2}, TView{}, 120, 90));

  const auto record = GeneratedRecord(settings, 1);
  const TImage coil = RenderCoilPicture(record->CP, GridSizeForCode(1), TView{}, 120, 90);
  EXPECT_EQ(frame.coil.rgb, coil.rgb);
  EXPECT_EQ(frame.map.rgb, SculptMapImage(record->CP, GridSizeForCode(1)).rgb);
  EXPECT_EQ(frame.status, PreviewStatus(shown, FitOf(shown)));
}

// A coil beyond the map's cube: the picture marks the points that the map flattens, and the map
// is shown flattened, as it is written.
TEST(TCoilPreview, MarksWhatTheMapFlattensAndShowsTheMapAsItIs) {
  TCoilSettings fat;
  fat.DiameterTop = fat.DiameterBottom = 255;
  fat.WidthTop = fat.WidthBottom = 100;
  const TShownCoil shown{fat, 0};
  TCoilPreview preview;
  const TPreviewFrame& frame = preview.Draw(shown, TView{}, 120, 90);

  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings generated = fat;
  GenerateCoil(*record, generated, 0);
  const TSculptMapFit fit = FitOf(shown);
  ASSERT_TRUE(fit.Flattens());
  EXPECT_EQ(frame.coil.rgb,
            RenderCoilPicture(record->CP, GridSizeForCode(0), TView{}, 120, 90, fit.flattened).rgb);
  EXPECT_NE(frame.coil.rgb,
            RenderCoilPicture(record->CP, GridSizeForCode(0), TView{}, 120, 90).rgb);
  EXPECT_EQ(frame.map.rgb, SculptMapImage(record->CP, GridSizeForCode(0)).rgb);
  EXPECT_EQ(frame.status.back(),
            (TStatusLine{u"Map flattens 399 points: x, y by up to 50.5", true}));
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
