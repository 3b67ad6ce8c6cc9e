#include "ui/uCoilDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coil/CoilGenerator.h"
#include "registry/RegistryIniFile.h"
#include "testing/GeneratedRecord.h"
#include "testing/SettingsFixture.h"
#include "testing/SettingsKey.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/registry/RegistryTesting.h"
#include "testing/toolkit/ScriptedUser.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

using testing_registry::Dword;
using testing_registry::ErrorOf;
using testing_registry::Sz;

TRegValue DwordValue(std::int32_t value) {
  return {kRegDword, Dword(value)};
}

/// REG_SZ "0" or "1" with its terminating zero, as a boolean is stored.
TRegValue BoolValue(bool value) {
  return {kRegSz, Sz(value ? u"1" : u"0")};
}

using TDialogStep = std::function<void(TCoilDlg&)>;

void Ok(TCoilDlg& dlg) {
  dlg.BitBtn1->UserClick();
}
void CloseBox(TCoilDlg& dlg) {
  dlg.UserClose();
}

class CoilDlg : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    std::memset(cs_.get(), 0xA5, sizeof(TSPCtrlState));
    cs_->AR = 0;
  }

  void Put(std::u16string_view name, std::int32_t value) {
    store_.PutValue(kTestSettingsKey, name, kRegDword, Dword(static_cast<std::uint32_t>(value)));
  }
  std::optional<TRegValue> Stored(std::u16string_view name) const {
    return store_.GetValue(kTestSettingsKey, name);
  }
  /// Every value of the section, by name.
  std::map<std::u16string, TRegValue> StoredValues() const {
    std::map<std::u16string, TRegValue> values;
    for (const auto& name : store_.ValueNames(kTestSettingsKey)) values[name] = *Stored(name);
    return values;
  }

  /// Runs Execute on the record with a user who performs `steps` on the open dialog.
  bool Execute(std::vector<TDialogStep> steps) {
    TCoilDlg dlg(nullptr, store_);
    std::vector<TScriptedUser::TStep> script;
    for (auto& step : steps) {
      script.push_back([step](TForm& form) { step(static_cast<TCoilDlg&>(form)); });
    }
    user_ = std::make_unique<TScriptedUser>(std::move(script));
    TModalDriverScope scope(user_.get());
    const bool result = dlg.Execute(*cs_);
    EXPECT_EQ(store_.OpenKeyCount(), 0u);
    return result;
  }

  /// The record that GenerateCoil makes from `settings` and `sizeCode` out of the starting one.
  std::unique_ptr<TSPCtrlState> Expected(TCoilSettings settings, std::int32_t sizeCode) const {
    return GeneratedRecord(settings, sizeCode, cs_.get());
  }
  bool RecordIs(const TSPCtrlState& expected) const {
    return std::memcmp(cs_.get(), &expected, sizeof(TSPCtrlState)) == 0;
  }

  TDecimalSeparatorScope point_{u'.'};  // whatever the machine's locale says
  TMemoryRegistryStore store_;
  std::unique_ptr<TSPCtrlState> cs_ = std::make_unique<TSPCtrlState>();
  std::unique_ptr<TScriptedUser> user_;
};

TEST_F(CoilDlg, InitialParametersShowAsDefaultsAndOKStoresWhatTheGeneratorLeft) {
  const auto expected = Expected(TCoilSettings{}, 0);
  EXPECT_TRUE(
      Execute({[](TCoilDlg& dlg) {
                 EXPECT_EQ(dlg.ComboBox1->ItemIndex(), 0);
                 EXPECT_EQ(dlg.TrackBar1->Min(), 1);
                 EXPECT_EQ(dlg.TrackBar1->Max(), 18);
                 EXPECT_EQ(dlg.TrackBar1->Position(), 4);
                 EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 2.0");
                 EXPECT_EQ(dlg.ComboBox2->ItemIndex(), 0);
                 for (TCheckBox* box : {dlg.CheckBox1, dlg.CheckBox2}) {
                   EXPECT_FALSE(box->Enabled());
                   EXPECT_FALSE(box->Checked());
                 }
                 EXPECT_EQ(dlg.Label2->Caption(), u"top: 20");
                 EXPECT_EQ(dlg.Label3->Caption(), u"bottom: 20");
                 EXPECT_EQ(dlg.Label4->Caption(), u"top: 0");
                 EXPECT_EQ(dlg.Label5->Caption(), u"bottom: 255");
                 EXPECT_EQ(dlg.Label6->Caption(), u"top: 214");
                 EXPECT_EQ(dlg.Label7->Caption(), u"bottom: 214");
                 EXPECT_TRUE(dlg.RadioButton1->Checked());
                 EXPECT_FALSE(dlg.RadioButton2->Checked());
               },
               [](TCoilDlg& dlg) { dlg.UserPressEscape(); },  // no cancel button: stays open
               [](TCoilDlg& dlg) { dlg.UserPressEnter(); }}));
  EXPECT_EQ(user_->Shows(), 1);
  EXPECT_TRUE(RecordIs(*expected));
  EXPECT_EQ(CoilSettings.ZPosTop, 20);
  EXPECT_EQ(CoilSettings.ZPosBottom, 235);
  EXPECT_EQ(StoredValues(),
            (std::map<std::u16string, TRegValue>{{u"TotalCoils", DwordValue(4)},
                                                 {u"Width Top", DwordValue(20)},
                                                 {u"Width Bottom", DwordValue(20)},
                                                 {u"Z-Pos Top", DwordValue(20)},
                                                 {u"Z-Pos Bottom", DwordValue(235)},
                                                 {u"Diameter Top", DwordValue(214)},
                                                 {u"Diameter Bottom", DwordValue(214)},
                                                 {u"Clockwize", DwordValue(1)},
                                                 {u"Shape", DwordValue(0)},
                                                 {u"Shape Rotated", BoolValue(false)},
                                                 {u"Shape Crystallized", BoolValue(false)}}));
}

struct SizeCase {
  std::int32_t ar;
  int itemIndex, max, position;
  const char16_t* label;
};

class CoilDlgSizes : public CoilDlg, public testing::WithParamInterface<SizeCase> {};

TEST_P(CoilDlgSizes, TheRecordsSizeLimitsTheHalfTurnsAndAnUnknownOneSelectsNothing) {
  const SizeCase& c = GetParam();
  cs_->AR = c.ar;
  EXPECT_TRUE(Execute({[&](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.ComboBox1->ItemIndex(), c.itemIndex);
                         EXPECT_EQ(SizeCode, c.itemIndex);
                         EXPECT_EQ(dlg.TrackBar1->Min(), 1);
                         EXPECT_EQ(dlg.TrackBar1->Max(), c.max);
                         EXPECT_EQ(dlg.TrackBar1->Position(), c.position);
                         EXPECT_EQ(dlg.Label1->Caption(), c.label);
                       },
                       Ok}));
  EXPECT_EQ(cs_->AR, c.itemIndex);
  EXPECT_EQ(Stored(u"TotalCoils"), DwordValue(c.position));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoilDlgSizes,
                         testing::Values(SizeCase{0, 0, 18, 4, u"total coils: 2.0"},
                                         SizeCase{2, 2, 2, 2, u"total coils: 1.0"},
                                         SizeCase{3, 3, 1, 1, u"total coils: 0.5"},
                                         SizeCase{6, 6, 168, 4, u"total coils: 2.0"},
                                         SizeCase{7, -1, 18, 4, u"total coils: 2.0"},
                                         SizeCase{-1, -1, 18, 4, u"total coils: 2.0"},
                                         SizeCase{-100, -1, 18, 4, u"total coils: 2.0"}),
                         [](const testing::TestParamInfo<SizeCase>& tested) {
                           return "AR" + std::to_string(tested.index);
                         });

TEST_F(CoilDlg, ASmallerSizeClampsTheHalfTurnsAndTheLabelFollowsAtOnce) {
  cs_->AR = 6;
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         dlg.TrackBar1->UserMoveTo(100);
                         EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 50.0");
                         dlg.ComboBox1->UserSelect(0);
                         EXPECT_EQ(SizeCode, 0);
                         EXPECT_EQ(dlg.TrackBar1->Max(), 18);
                         EXPECT_EQ(dlg.TrackBar1->Position(), 18);
                         EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 9.0");
                       },
                       Ok}));
  EXPECT_EQ(cs_->AR, 0);
  EXPECT_EQ(CoilSettings.TotalCoils, 18);
  EXPECT_EQ(Stored(u"TotalCoils"), DwordValue(18));
}

// Stored values outside their track bar's range (the half turns' by the grid's limit) are shown,
// and saved after OK, as the nearest end of the range.
TEST_F(CoilDlg, StoredValuesOutsideTheTrackBarsRangesAreShownAndSavedClamped) {
  const struct {
    const char16_t* name;
    std::int32_t stored;
    TLabel* TCoilDlg::*label;
    const char16_t* shown;
    std::int32_t saved;
  } cases[] = {{u"TotalCoils", 100, &TCoilDlg::Label1, u"total coils: 9.0", 18},
               {u"Width Top", 500, &TCoilDlg::Label2, u"top: 127", 127},
               {u"Width Bottom", -3, &TCoilDlg::Label3, u"bottom: 0", 0},
               {u"Diameter Top", 0, &TCoilDlg::Label6, u"top: 1", 1},
               {u"Diameter Bottom", 1000, &TCoilDlg::Label7, u"bottom: 255", 255}};
  for (const auto& c : cases) Put(c.name, c.stored);
  EXPECT_TRUE(Execute({[&](TCoilDlg& dlg) {
                         for (const auto& c : cases) {
                           EXPECT_EQ((dlg.*c.label)->Caption(), c.shown) << c.stored;
                         }
                       },
                       Ok}));
  for (const auto& c : cases) EXPECT_EQ(Stored(c.name), DwordValue(c.saved)) << c.stored;
}

TEST_F(CoilDlg, AnUnknownStoredShapeSelectsNoneAndBuildsTheCircle) {
  Put(u"Shape", 9);
  TCoilSettings circle;
  const auto expected = Expected(circle, 0);
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.ComboBox2->ItemIndex(), -1);
                         EXPECT_EQ(CoilSettings.Shape, -1);
                         EXPECT_FALSE(dlg.CheckBox1->Enabled());
                         EXPECT_FALSE(dlg.CheckBox2->Enabled());
                       },
                       Ok}));
  EXPECT_TRUE(RecordIs(*expected));
  EXPECT_EQ(Stored(u"Shape"), DwordValue(-1));
}

TEST_F(CoilDlg, APolygonOffersItsOptions) {
  Put(u"Shape", 4);
  store_.PutValue(kTestSettingsKey, u"Shape Crystallized", kRegSz, Sz(u"1"));
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.ComboBox2->ItemIndex(), 4);
                         EXPECT_TRUE(dlg.CheckBox1->Enabled());
                         EXPECT_TRUE(dlg.CheckBox2->Enabled());
                         EXPECT_FALSE(dlg.CheckBox1->Checked());
                         EXPECT_TRUE(dlg.CheckBox2->Checked());
                       },
                       Ok}));
  EXPECT_EQ(Stored(u"Shape"), DwordValue(4));
  EXPECT_EQ(Stored(u"Shape Crystallized"), BoolValue(true));
}

TEST_F(CoilDlg, AnyClockwizeButOneChecksAnticlockwiseAndSavesMinusOne) {
  for (const std::int32_t clockwize : {0, 5, -1, -7}) {
    Put(u"Clockwize", clockwize);
    EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                           EXPECT_FALSE(dlg.RadioButton1->Checked());
                           EXPECT_TRUE(dlg.RadioButton2->Checked());
                         },
                         Ok}));
    EXPECT_EQ(Stored(u"Clockwize"), DwordValue(-1)) << clockwize;
  }
}

TEST_F(CoilDlg, OKReadsEveryControlBack) {
  const std::vector<TDialogStep> moves = {[](TCoilDlg& dlg) {
                                            const struct {
                                              TTrackBar* track;
                                              int position;
                                              TLabel* label;
                                              const char16_t* caption;
                                            } cases[] = {
                                                {dlg.TrackBar1, 7, dlg.Label1, u"total coils: 3.5"},
                                                {dlg.TrackBar2, 10, dlg.Label2, u"top: 10"},
                                                {dlg.TrackBar3, 30, dlg.Label3, u"bottom: 30"},
                                                {dlg.TrackBar4, 100, dlg.Label4, u"top: 100"},
                                                {dlg.TrackBar5, 200, dlg.Label5, u"bottom: 200"},
                                                {dlg.TrackBar6, 150, dlg.Label6, u"top: 150"},
                                                {dlg.TrackBar7, 90, dlg.Label7, u"bottom: 90"}};
                                            for (const auto& c : cases) {
                                              c.track->UserMoveTo(c.position);
                                              EXPECT_EQ(c.label->Caption(), c.caption);
                                            }
                                          },
                                          [](TCoilDlg& dlg) { dlg.RadioButton2->UserClick(); },
                                          [](TCoilDlg& dlg) { dlg.ComboBox2->UserSelect(3); },
                                          [](TCoilDlg& dlg) { dlg.CheckBox1->UserClick(); },
                                          [](TCoilDlg& dlg) { dlg.ComboBox1->UserSelect(4); },
                                          Ok};
  TCoilSettings chosen{.TotalCoils = 7,
                       .WidthTop = 10,
                       .WidthBottom = 30,
                       .ZPosTop = 100,
                       .ZPosBottom = 200,
                       .DiameterTop = 150,
                       .DiameterBottom = 90,
                       .Clockwize = -1,
                       .Shape = 3,
                       .ShapeRotated = true,
                       .ShapeCrystallized = false};
  const auto expected = Expected(chosen, 4);
  EXPECT_TRUE(Execute(moves));
  EXPECT_EQ(CoilSettings, chosen);
  EXPECT_EQ(SizeCode, 4);
  EXPECT_TRUE(RecordIs(*expected));
  EXPECT_EQ(Stored(u"Z-Pos Bottom"), DwordValue(200));
  EXPECT_EQ(Stored(u"Clockwize"), DwordValue(-1));
  EXPECT_EQ(Stored(u"Shape Rotated"), BoolValue(true));
}

TEST_F(CoilDlg, ClosingByTheCloseBoxAfterMovingControlsChangesNeitherRecordNorStore) {
  Put(u"TotalCoils", 6);
  store_.PutValue(kTestSettingsKey, u"Width Top", kRegSz, Sz(u"12"));
  const auto before = std::make_unique<TSPCtrlState>();
  std::memcpy(before.get(), cs_.get(), sizeof(TSPCtrlState));
  const auto storedBefore = StoredValues();

  EXPECT_FALSE(Execute({[](TCoilDlg& dlg) {
                          dlg.TrackBar1->UserMoveTo(11);
                          dlg.TrackBar4->UserMoveTo(77);
                          dlg.ComboBox1->UserSelect(6);
                          dlg.ComboBox2->UserSelect(3);
                          dlg.CheckBox2->UserClick();
                          dlg.RadioButton2->UserClick();
                        },
                        CloseBox}));
  EXPECT_TRUE(RecordIs(*before));
  EXPECT_EQ(StoredValues(), storedBefore);
  // In memory: what was loaded, and the lists' last selections.
  EXPECT_EQ(CoilSettings.TotalCoils, 6);
  EXPECT_EQ(CoilSettings.WidthTop, 12);
  EXPECT_EQ(CoilSettings.ZPosTop, 0);
  EXPECT_EQ(CoilSettings.ShapeCrystallized, false);
  EXPECT_EQ(CoilSettings.Clockwize, 1);
  EXPECT_EQ(CoilSettings.Shape, 3);
  EXPECT_EQ(SizeCode, 6);
}

TEST_F(CoilDlg, ACheckedBoxKeepsItsStateThroughTheCircleAndIsSaved) {
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         dlg.ComboBox2->UserSelect(2);
                         EXPECT_TRUE(dlg.CheckBox1->Enabled());
                         dlg.CheckBox1->UserClick();
                         dlg.ComboBox2->UserSelect(0);
                         EXPECT_FALSE(dlg.CheckBox1->Enabled());
                         EXPECT_TRUE(dlg.CheckBox1->Checked());
                         dlg.CheckBox1->UserClick();  // disabled: no effect
                         EXPECT_TRUE(dlg.CheckBox1->Checked());
                       },
                       Ok}));
  EXPECT_TRUE(CoilSettings.ShapeRotated);
  EXPECT_EQ(Stored(u"Shape"), DwordValue(0));
  EXPECT_EQ(Stored(u"Shape Rotated"), BoolValue(true));
  EXPECT_EQ(Stored(u"Shape Crystallized"), BoolValue(false));
}

TEST_F(CoilDlg, TheHalfTurnsLabelUsesTheLocaleDecimalSeparator) {
  TDecimalSeparatorScope comma(u',');
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 2,0");
                         dlg.TrackBar1->UserMoveTo(5);
                         EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 2,5");
                       },
                       Ok}));
}

TEST_F(CoilDlg, AFailingLoadEndsExecuteBeforeTheDialogShowsWithTheRecordUntouched) {
  Put(u"TotalCoils", 7);
  store_.PutValue(kTestSettingsKey, u"Width Top", kRegBinary, {1, 0, 0, 0});
  Put(u"Width Bottom", 50);
  const auto before = std::make_unique<TSPCtrlState>();
  std::memcpy(before.get(), cs_.get(), sizeof(TSPCtrlState));
  const auto storedBefore = StoredValues();
  EXPECT_EQ(ErrorOf([this] { Execute({Ok}); }), "Invalid data type for 'Width Top'");
  EXPECT_EQ(user_->Shows(), 0);
  EXPECT_TRUE(RecordIs(*before));
  EXPECT_EQ(StoredValues(), storedBefore);
  EXPECT_EQ(CoilSettings.TotalCoils, 7);
  EXPECT_EQ(CoilSettings.WidthBottom, 20);
}

TEST_F(CoilDlg, AFailingSaveEndsExecuteAfterTheRecordWasRewritten) {
  store_.FailCalls(TRegOperation::SetValue, u"Z-Pos Top");
  const auto expected = Expected(TCoilSettings{}, 0);
  EXPECT_THROW(Execute({Ok}), ERegistryError);
  EXPECT_TRUE(RecordIs(*expected));
  EXPECT_EQ(StoredValues(),
            (std::map<std::u16string, TRegValue>{{u"TotalCoils", DwordValue(4)},
                                                 {u"Width Top", DwordValue(20)},
                                                 {u"Width Bottom", DwordValue(20)}}));
}

}  // namespace
}  // namespace coil
