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
#include "testing/StatusLines.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/toolkit/ScriptedUser.h"
#include "toolkit/Locale.h"
#include "ui/CoilDlgForm.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace coil {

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

// The preview's state with `level` shown from `view`, for a 1 m prim at the viewer's detail 1.
TPreviewState State(TLevel level, const TView& view = TView{}) {
  TPreviewState state;
  state.level = level;
  state.view = view;
  return state;
}

TEST(TCoilPreview, DrawsTheGeneratorsCoilAndRedrawsOnlyWhatChanged) {
  TCoilSettings settings;
  settings.Shape = 3;
  const TShownCoil shown{settings, 1};
  TCoilPreview preview(96, TCrossingWait::ForEachCoil, TFigureWork::Skipped);
  const TPreviewState grid = State(TLevel::Grid);
  EXPECT_TRUE(preview.IsStale(shown, grid, 120, 90));
  const TPreviewFrame& frame = preview.Draw(shown, grid, 120, 90);
  EXPECT_FALSE(preview.IsStale(shown, grid, 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, State(TLevel::Grid, Zoomed(TView{}, 120)), 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, grid, 121, 90));
  EXPECT_TRUE(preview.IsStale({settings, 2}, grid, 120, 90));
  EXPECT_TRUE(preview.IsStale(shown, State(TLevel::Low), 120, 90));

  const auto record = GeneratedRecord(settings, 1);
  const TImage coil = RenderCoilPicture({.points = record->CP,
                                         .grid = GridSizeForCode(1),
                                         .view = TView{},
                                         .width = 120,
                                         .height = 90});
  EXPECT_EQ(frame.coil.rgb, coil.rgb);
  EXPECT_EQ(frame.map.rgb, SculptMapImage(record->CP, GridSizeForCode(1)).rgb);
  EXPECT_EQ(frame.status, PreviewStatus(shown));
}

// Each level is drawn as the renderer draws the consumer's mesh that stands for the grid, and
// the status's first line says what is shown.
TEST(TCoilPreview, DrawsTheLevelShownAndNamesIt) {
  const TShownCoil shown{TCoilSettings{}, 0};
  const auto coil = Generated(shown);
  TCoilPreview preview(96, TCrossingWait::ForEachCoil, TFigureWork::Skipped);
  for (const TLevelInfo& info : kLevels) {
    if (info.level == TLevel::Grid) continue;
    const TLevelMesh& level = coil->levels.At(info.level);
    const TPreviewFrame& frame = preview.Draw(shown, State(info.level), 120, 90);
    EXPECT_EQ(frame.coil.rgb,
              RenderCoilPicture({.points = level.CP(),
                                 .grid = level.grid,
                                 .view = TView{},
                                 .width = 120,
                                 .height = 90,
                                 .look = LevelLook(level, coil->record->CP, coil->grid)})
                  .rgb)
        << info.name;
    EXPECT_EQ(frame.status, PreviewStatus(shown, info.level)) << info.name;
  }
  EXPECT_EQ(PreviewStatus(shown, TLevel::Medium).front(),
            Line(u"Medium:|289 vertices (17 x 17),|88.3% of the grid's volume", false));
  EXPECT_EQ(PreviewStatus(shown, TLevel::Physics).front(),
            Line(u"Physics:|1089 vertices (33 x 33),|99.5% of the grid's volume", false));
}

// In the window's preview the crossings are found on a thread of their own: the status comes at
// once, and takes the answer when it is there.
TEST(TCoilPreview, TakesTheCrossingsFromTheBackgroundWhenTheyCome) {
  TCoilSettings turns;
  turns.TotalCoils = 8;
  const TShownCoil shown{turns, 0};
  const std::vector<TStatusLine> complete = PreviewStatus(shown);
  std::vector<TStatusLine> unanswered = complete;
  unanswered.pop_back();  // the crossings
  TCoilPreview preview(96, TCrossingWait::InBackground, TFigureWork::Skipped);
  const TPreviewState grid = State(TLevel::Grid);
  // At once: without the crossings, unless the search was quicker than the frame.
  const std::vector<TStatusLine> first = preview.Draw(shown, grid, 120, 90).status;
  EXPECT_TRUE(first == unanswered || first == complete);
  for (int i = 0; i < 1000 && preview.AnswersPending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(preview.AnswersPending());
  EXPECT_EQ(preview.Status(shown, grid), complete);
  EXPECT_EQ(preview.IsStale(shown, grid, 120, 90), first != complete);
  EXPECT_EQ(preview.Draw(shown, grid, 120, 90).status, complete);
}

TEST(PreviewLevel, IsTheGridFirstAndEachLevelHasItsDigit) {
  EXPECT_EQ(TPreviewState{}.level, TLevel::Grid);  // where the first dialog starts
  EXPECT_EQ(LevelOfDigit(1), TLevel::Grid);
  EXPECT_EQ(LevelOfDigit(2), TLevel::High);
  EXPECT_EQ(LevelOfDigit(6), TLevel::Physics);
  EXPECT_EQ(LevelOfDigit(0), std::nullopt);
  EXPECT_EQ(LevelOfDigit(7), std::nullopt);
}

// The status says from how far the viewer draws the level shown and how far off it is there, for
// the prim and the detail of the state, and the size to pick; the figures follow a change of
// the prim, in the window's preview from a thread of their own.
TEST(TCoilPreview, MeasuresTheLevelShownOnThePrimAndAdvisesASize) {
  const TDecimalSeparatorScope comma(u',');
  const TShownCoil shown{TCoilSettings{}, 0};
  TCoilPreview preview;
  const auto linesOf = [](const std::vector<TStatusLine>& status) {
    std::vector<std::u16string> texts;
    for (const TStatusLine& line : status) texts.push_back(line.Text());
    return texts;
  };
  const auto has = [&](const std::vector<TStatusLine>& status, std::u16string_view start) {
    for (const std::u16string& text : linesOf(status)) {
      if (text.starts_with(start)) return true;
    }
    return false;
  };
  const std::vector<TStatusLine> medium = preview.Status(shown, State(TLevel::Medium));
  EXPECT_TRUE(has(medium, u"Seen from 4,50 to 17,0 m, off by ")) << testing::PrintToString(medium);
  EXPECT_TRUE(has(medium, u"Size 8x128 keeps it better from afar: "))
      << testing::PrintToString(medium);
  EXPECT_TRUE(has(preview.Status(shown, State(TLevel::High)), u"Seen up to 4,50 m, off by "));
  EXPECT_TRUE(has(preview.Status(shown, State(TLevel::Lowest)), u"Seen beyond 31,5 m, off by "));
  EXPECT_TRUE(has(preview.Status(shown, State(TLevel::Physics)), u"Off by "));
  EXPECT_FALSE(has(preview.Status(shown, State(TLevel::Grid)), u"Seen "));

  TPreviewState larger = State(TLevel::Medium);
  larger.prim = {2, 2, 2};
  larger.volumeDetail = 2;
  TCoilPreview background(96, TCrossingWait::InBackground);
  background.Status(shown, larger);
  for (int i = 0; i < 1000 && background.AnswersPending(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(has(background.Status(shown, larger), u"Seen from 20,3 to 76,4 m, off by "));
}

// A coil beyond the map's cube: the picture marks the points that the map flattens, and the map
// is shown flattened, as it is written.
TEST(TCoilPreview, MarksWhatTheMapFlattensAndShowsTheMapAsItIs) {
  TCoilSettings fat;
  fat.DiameterTop = fat.DiameterBottom = 255;
  fat.WidthTop = fat.WidthBottom = 100;
  const TShownCoil shown{fat, 0};
  TCoilPreview preview(96, TCrossingWait::ForEachCoil, TFigureWork::Skipped);
  const TPreviewFrame& frame = preview.Draw(shown, State(TLevel::Grid), 120, 90);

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
  EXPECT_EQ(TPreviewState{}.view, TView{});  // where the first dialog starts
}

}  // namespace
}  // namespace coil
