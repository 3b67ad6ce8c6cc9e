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
#include "registry/MemoryRegistryStore.h"
#include "registry/RegistryIniFile.h"
#include "registry/RegistryTesting.h"
#include "testing/SettingsFixture.h"
#include "toolkit/Locale.h"
#include "toolkit/ScriptedUser.h"

namespace coil {
namespace {

constexpr std::u16string_view kSection = u"Software\\MIRVELD\\TASSENDO\\Coil Plugin";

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
    store_.PutValue(kSection, name, kRegDword, Dword(static_cast<std::uint32_t>(value)));
  }
  std::optional<TRegValue> Stored(std::u16string_view name) const {
    return store_.GetValue(kSection, name);
  }
  /// Every value of the section, by name.
  std::map<std::u16string, TRegValue> StoredValues() const {
    std::map<std::u16string, TRegValue> values;
    for (const auto& name : store_.ValueNames(kSection)) values[name] = *Stored(name);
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
    auto expected = std::make_unique<TSPCtrlState>();
    std::memcpy(expected.get(), cs_.get(), sizeof(TSPCtrlState));
    GenerateCoil(*expected, settings, sizeCode);
    return expected;
  }
  bool RecordIs(const TSPCtrlState& expected) const {
    return std::memcmp(cs_.get(), &expected, sizeof(TSPCtrlState)) == 0;
  }

  TDecimalSeparatorScope point_{u'.'};  // whatever the machine's locale says
  TMemoryRegistryStore store_;
  std::unique_ptr<TSPCtrlState> cs_ = std::make_unique<TSPCtrlState>();
  std::unique_ptr<TScriptedUser> user_;
};

TEST_F(CoilDlg, TheFormIsBuiltAsDesigned) {
  TCoilDlg dlg(nullptr, store_);
  EXPECT_EQ(dlg.Name(), u"CoilDlg");
  EXPECT_EQ(dlg.Caption(), u"Coil Plug-in");
  EXPECT_EQ(dlg.ClientWidth(), 340);
  EXPECT_EQ(dlg.ClientHeight(), 359);
  EXPECT_EQ(dlg.BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(dlg.BorderIcons(),
            (TBorderIcons{.SystemMenu = true, .Minimize = false, .Maximize = false}));
  EXPECT_EQ(dlg.Color(), clBtnFace);
  EXPECT_EQ(dlg.Font(), (TFont{u"Tahoma", -11, 1, clWindowText}));
  EXPECT_EQ(dlg.PixelsPerInch(), 96);
  EXPECT_EQ(dlg.Position(), TFormPosition::poOwnerFormCenter);

  const struct {
    const char16_t* name;
    const char16_t* parent;
    int left, top, width, height;
    const char16_t* caption;
    int tabOrder;  // -1: takes no focus
  } table[] = {
      {u"Label1", u"CoilDlg", 8, 11, 45, 13, u"total coils", -1},
      {u"Label8", u"CoilDlg", 8, 71, 29, 13, u"shape", -1},
      {u"BitBtn1", u"CoilDlg", 132, 324, 75, 25, u"OK", 0},
      {u"RadioButton1", u"CoilDlg", 139, 41, 86, 17, u"clockwize coil", 1},
      {u"RadioButton2", u"CoilDlg", 231, 41, 101, 17, u"anticlockwize coil", 2},
      {u"TrackBar1", u"CoilDlg", 85, 8, 247, 22, u"", 3},
      {u"GroupBox1", u"CoilDlg", 8, 95, 324, 73, u"Width", 4},
      {u"Label2", u"GroupBox1", 10, 15, 22, 13, u"Top:", -1},
      {u"Label3", u"GroupBox1", 8, 43, 38, 13, u"Bottom:", -1},
      {u"TrackBar2", u"GroupBox1", 72, 12, 244, 22, u"", 0},
      {u"TrackBar3", u"GroupBox1", 72, 40, 244, 22, u"", 1},
      {u"GroupBox2", u"CoilDlg", 8, 171, 324, 73, u"Z Position", 5},
      {u"Label4", u"GroupBox2", 10, 15, 22, 13, u"Top:", -1},
      {u"Label5", u"GroupBox2", 8, 43, 38, 13, u"Bottom:", -1},
      {u"TrackBar4", u"GroupBox2", 72, 12, 244, 22, u"", 0},
      {u"TrackBar5", u"GroupBox2", 72, 40, 244, 22, u"", 1},
      {u"GroupBox3", u"CoilDlg", 8, 247, 324, 73, u"Diameter", 6},
      {u"Label6", u"GroupBox3", 10, 15, 22, 13, u"Top:", -1},
      {u"Label7", u"GroupBox3", 8, 43, 38, 13, u"Bottom:", -1},
      {u"TrackBar6", u"GroupBox3", 72, 12, 244, 22, u"", 0},
      {u"TrackBar7", u"GroupBox3", 72, 40, 244, 22, u"", 1},
      {u"ComboBox1", u"CoilDlg", 8, 39, 117, 21, u"", 7},
      {u"ComboBox2", u"CoilDlg", 43, 68, 103, 21, u"", 8},
      {u"CheckBox1", u"CoilDlg", 152, 70, 93, 17, u"Rotated", 9},
      {u"CheckBox2", u"CoilDlg", 243, 70, 89, 17, u"Crystallized", 10},
  };
  ASSERT_EQ(dlg.ComponentCount(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const auto& row = table[i];
    auto* control = dynamic_cast<TControl*>(&dlg.Components(i));
    ASSERT_NE(control, nullptr) << i;
    EXPECT_EQ(control->Name(), row.name);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), row.parent) << i;
    EXPECT_EQ(control->Left(), row.left) << i;
    EXPECT_EQ(control->Top(), row.top) << i;
    EXPECT_EQ(control->Width(), row.width) << i;
    EXPECT_EQ(control->Height(), row.height) << i;
    EXPECT_EQ(control->Caption(), row.caption) << i;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    EXPECT_EQ(windowed ? windowed->TabOrder() : -1, row.tabOrder) << i;
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      EXPECT_TRUE(label->AutoSize()) << i;
    }
  }

  const std::pair<TComponent*, const char16_t*> fields[] = {{dlg.BitBtn1, u"BitBtn1"},
                                                            {dlg.Label1, u"Label1"},
                                                            {dlg.RadioButton1, u"RadioButton1"},
                                                            {dlg.RadioButton2, u"RadioButton2"},
                                                            {dlg.TrackBar1, u"TrackBar1"},
                                                            {dlg.GroupBox1, u"GroupBox1"},
                                                            {dlg.Label2, u"Label2"},
                                                            {dlg.TrackBar2, u"TrackBar2"},
                                                            {dlg.TrackBar3, u"TrackBar3"},
                                                            {dlg.Label3, u"Label3"},
                                                            {dlg.GroupBox2, u"GroupBox2"},
                                                            {dlg.Label4, u"Label4"},
                                                            {dlg.Label5, u"Label5"},
                                                            {dlg.TrackBar4, u"TrackBar4"},
                                                            {dlg.TrackBar5, u"TrackBar5"},
                                                            {dlg.GroupBox3, u"GroupBox3"},
                                                            {dlg.Label6, u"Label6"},
                                                            {dlg.Label7, u"Label7"},
                                                            {dlg.TrackBar6, u"TrackBar6"},
                                                            {dlg.TrackBar7, u"TrackBar7"},
                                                            {dlg.ComboBox1, u"ComboBox1"},
                                                            {dlg.ComboBox2, u"ComboBox2"},
                                                            {dlg.Label8, u"Label8"},
                                                            {dlg.CheckBox1, u"CheckBox1"},
                                                            {dlg.CheckBox2, u"CheckBox2"}};
  for (const auto& [field, name] : fields) EXPECT_EQ(field->Name(), name);

  EXPECT_EQ(dlg.BitBtn1->Kind(), TBitBtnKind::bkOK);
  EXPECT_TRUE(dlg.BitBtn1->Default());
  EXPECT_EQ(dlg.BitBtn1->ModalResult(), mrOk);

  const struct {
    TTrackBar* track;
    int min, max, frequency;
  } tracks[] = {{dlg.TrackBar1, 1, 9, 1},   {dlg.TrackBar2, 0, 127, 5}, {dlg.TrackBar3, 0, 127, 5},
                {dlg.TrackBar4, 0, 255, 5}, {dlg.TrackBar5, 0, 255, 5}, {dlg.TrackBar6, 1, 255, 5},
                {dlg.TrackBar7, 1, 255, 5}};
  for (const auto& t : tracks) {
    EXPECT_EQ(t.track->Min(), t.min);
    EXPECT_EQ(t.track->Max(), t.max);
    EXPECT_EQ(t.track->Position(), 1);
    EXPECT_EQ(t.track->Frequency(), t.frequency);
    EXPECT_EQ(t.track->ThumbLength(), 15);
  }

  // The size list's labels are the grid's cells across and along.
  ASSERT_EQ(dlg.ComboBox1->Items().size(), 7u);
  for (int code = 0; code < 7; ++code) {
    const TGridSize grid = GridSizeForCode(code);
    const std::string label =
        std::to_string(grid.ProfilePoints - 1) + "x" + std::to_string(grid.RowCount - 1);
    EXPECT_EQ(dlg.ComboBox1->Items()[code], std::u16string(label.begin(), label.end()));
  }
  EXPECT_EQ(dlg.ComboBox2->Items(),
            (std::vector<std::u16string>{u"Circle", u"Triangle", u"Square", u"Pentagon", u"Hexagon",
                                         u"Heptagon", u"Octagon"}));
  for (TComboBox* list : {dlg.ComboBox1, dlg.ComboBox2}) {
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->ItemHeight(), 13);
  }

  std::vector<std::u16string> tabbed;
  for (TWinControl* c : dlg.TabOrderedControls()) tabbed.push_back(c->Name());
  EXPECT_EQ(tabbed,
            (std::vector<std::u16string>{u"BitBtn1", u"RadioButton1", u"RadioButton2", u"TrackBar1",
                                         u"GroupBox1", u"GroupBox2", u"GroupBox3", u"ComboBox1",
                                         u"ComboBox2", u"CheckBox1", u"CheckBox2"}));
}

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

TEST_F(CoilDlg, AStoredHalfTurnCountAboveTheSizesLimitIsShownAndSavedAsTheLimit) {
  Put(u"TotalCoils", 100);
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.TrackBar1->Position(), 18);
                         EXPECT_EQ(dlg.Label1->Caption(), u"total coils: 9.0");
                       },
                       Ok}));
  EXPECT_EQ(Stored(u"TotalCoils"), DwordValue(18));
}

TEST_F(CoilDlg, StoredValuesOutsideTheTrackBarsRangesAreClamped) {
  Put(u"Width Top", 500);
  Put(u"Width Bottom", -3);
  Put(u"Diameter Top", 0);
  Put(u"Diameter Bottom", 1000);
  EXPECT_TRUE(Execute({[](TCoilDlg& dlg) {
                         EXPECT_EQ(dlg.Label2->Caption(), u"top: 127");
                         EXPECT_EQ(dlg.Label3->Caption(), u"bottom: 0");
                         EXPECT_EQ(dlg.Label6->Caption(), u"top: 1");
                         EXPECT_EQ(dlg.Label7->Caption(), u"bottom: 255");
                       },
                       Ok}));
  EXPECT_EQ(Stored(u"Width Top"), DwordValue(127));
  EXPECT_EQ(Stored(u"Width Bottom"), DwordValue(0));
  EXPECT_EQ(Stored(u"Diameter Top"), DwordValue(1));
  EXPECT_EQ(Stored(u"Diameter Bottom"), DwordValue(255));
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
  store_.PutValue(kSection, u"Shape Crystallized", kRegSz, Sz(u"1"));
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
  store_.PutValue(kSection, u"Width Top", kRegSz, Sz(u"12"));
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
  store_.PutValue(kSection, u"Width Top", kRegBinary, {1, 0, 0, 0});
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
