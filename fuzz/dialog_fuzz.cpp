// Fuzz target: the coil dialog under random sequences of user actions (track bar moves, list
// picks, clicks of the check boxes, radio buttons and OK, Enter, Escape, closing), decoded from
// the input, on a record of any size code and a store that holds any integers. After every action
// the track bars lie within their ranges and the labels show their positions; closed without OK
// the record and the stored values are as they were; after OK the parameters, the record and the
// store hold what the controls showed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "coil/CoilGenerator.h"
#include "coil/CoilSettings.h"
#include "fuzz/CoilSettingsFuzzing.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTarget.h"
#include "settings/SettingsPersistence.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/registry/RegistryTesting.h"
#include "toolkit/Format.h"
#include "toolkit/ModalDriver.h"
#include "ui/uCoilDlg.h"

namespace coil {
namespace {

const std::u16string kSectionPath =
    std::u16string(kSettingsKeyPath.substr(1)) + u"\\" + std::u16string(kSettingsSection);

// Each track bar with its label, the label's text before the position, its range (TrackBar1's
// upper end follows the size) and the parameter it edits.
struct TTrackBarFacts {
  TTrackBar* TCoilDlg::*trackBar;
  TLabel* TCoilDlg::*label;
  std::u16string_view prefix;
  int min, max;
  std::int32_t TCoilSettings::*member;
};
constexpr TTrackBarFacts kTrackBars[] = {
    {&TCoilDlg::TrackBar1, &TCoilDlg::Label1, u"total coils: ", 1, 0, &TCoilSettings::TotalCoils},
    {&TCoilDlg::TrackBar2, &TCoilDlg::Label2, u"top: ", 0, 127, &TCoilSettings::WidthTop},
    {&TCoilDlg::TrackBar3, &TCoilDlg::Label3, u"bottom: ", 0, 127, &TCoilSettings::WidthBottom},
    {&TCoilDlg::TrackBar4, &TCoilDlg::Label4, u"top: ", 0, 255, &TCoilSettings::ZPosTop},
    {&TCoilDlg::TrackBar5, &TCoilDlg::Label5, u"bottom: ", 0, 255, &TCoilSettings::ZPosBottom},
    {&TCoilDlg::TrackBar6, &TCoilDlg::Label6, u"top: ", 1, 255, &TCoilSettings::DiameterTop},
    {&TCoilDlg::TrackBar7, &TCoilDlg::Label7, u"bottom: ", 1, 255, &TCoilSettings::DiameterBottom},
};

// What the open dialog shows, checked against the rules of its controls.
void CheckShown(const TCoilDlg& dlg) {
  FUZZ_CHECK(SizeCode == dlg.ComboBox1->ItemIndex());
  FUZZ_CHECK(CoilSettings.Shape == dlg.ComboBox2->ItemIndex());
  FUZZ_CHECK(dlg.CheckBox1->Enabled() == (CoilSettings.Shape > 0));
  FUZZ_CHECK(dlg.CheckBox2->Enabled() == (CoilSettings.Shape > 0));
  FUZZ_CHECK(dlg.RadioButton1->Checked() != dlg.RadioButton2->Checked());
  for (const TTrackBarFacts& facts : kTrackBars) {
    const TTrackBar& track = *(dlg.*facts.trackBar);
    const bool halves = facts.member == &TCoilSettings::TotalCoils;
    const int max = halves ? MaxHalfTurns(GridSizeForCode(SizeCode).RowCount) : facts.max;
    FUZZ_CHECK(track.Min() == facts.min && track.Max() == max);
    FUZZ_CHECK(track.Position() >= track.Min() && track.Position() <= track.Max());
    const std::u16string number =
        halves ? FormatHalves(track.Position()) : IntToStr(track.Position());
    FUZZ_CHECK((dlg.*facts.label)->Caption() == std::u16string(facts.prefix) + number);
  }
}

// The parameters as the controls show them, and the size.
struct TShown {
  TCoilSettings settings;
  std::int32_t sizeCode;
};
TShown Shown(const TCoilDlg& dlg) {
  TShown shown{CoilSettings, dlg.ComboBox1->ItemIndex()};
  for (const TTrackBarFacts& facts : kTrackBars) {
    shown.settings.*facts.member = (dlg.*facts.trackBar)->Position();
  }
  shown.settings.Clockwize = dlg.RadioButton1->Checked() ? 1 : -1;
  shown.settings.Shape = dlg.ComboBox2->ItemIndex();
  shown.settings.ShapeRotated = dlg.CheckBox1->Checked();
  shown.settings.ShapeCrystallized = dlg.CheckBox2->Checked();
  return shown;
}

std::int32_t SmallOrAny(FuzzedDataProvider& in, std::int32_t lo, std::int32_t hi) {
  return in.ConsumeIntegral<std::uint8_t>() < 0xF0 ? in.ConsumeIntegralInRange<std::int32_t>(lo, hi)
                                                   : in.ConsumeIntegral<std::int32_t>();
}

// A user who performs the actions that the input spells, one byte each with its argument, until
// the dialog closes; when the input ends first, the user closes the window.
class TFuzzUser final : public TModalDriver {
 public:
  explicit TFuzzUser(FuzzedDataProvider& in) : in_(in) {}

  void Run(TForm& form) override {
    auto& dlg = static_cast<TCoilDlg&>(form);
    CheckShown(dlg);
    while (dlg.ModalResult() == mrNone && in_.remaining_bytes() != 0) {
      Act(dlg);
      CheckShown(dlg);
    }
    if (dlg.ModalResult() == mrNone) dlg.UserClose();
    atClose_ = Shown(dlg);
  }

  const std::optional<TShown>& AtClose() const { return atClose_; }

 private:
  void Act(TCoilDlg& dlg) {
    const std::uint8_t action = in_.ConsumeIntegral<std::uint8_t>() % 17;
    if (action < 7) {
      (dlg.*kTrackBars[action].trackBar)->UserMoveTo(SmallOrAny(in_, -10, 300));
      return;
    }
    switch (action) {
      case 7: dlg.ComboBox1->UserSelect(SmallOrAny(in_, -2, 8)); break;
      case 8: dlg.ComboBox2->UserSelect(SmallOrAny(in_, -2, 8)); break;
      case 9: dlg.CheckBox1->UserClick(); break;
      case 10: dlg.CheckBox2->UserClick(); break;
      case 11: dlg.RadioButton1->UserClick(); break;
      case 12: dlg.RadioButton2->UserClick(); break;
      case 13: dlg.UserPressEnter(); break;
      case 14: dlg.UserPressEscape(); break;
      case 15: dlg.UserClose(); break;
      default: dlg.BitBtn1->UserClick(); break;
    }
  }

  FuzzedDataProvider& in_;
  std::optional<TShown> atClose_;
};

std::map<std::u16string, TRegValue> StoredValues(const TMemoryRegistryStore& store) {
  std::map<std::u16string, TRegValue> values;
  for (const std::u16string& name : store.ValueNames(kSectionPath)) {
    values[name] = *store.GetValue(kSectionPath, name);
  }
  return values;
}

struct TRecords {
  TSPCtrlState given, record, expected;
};

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  static const auto records = std::make_unique<TRecords>();
  const TCoilSettings savedSettings = CoilSettings;
  const std::int32_t savedSizeCode = SizeCode;
  FuzzedDataProvider in(data, size);

  // The parameters that an earlier run left in memory, the stored ones, and the record.
  CoilSettings = DecodeAnyCoilSettings(in);
  TMemoryRegistryStore store;
  for (const TCoilParameter& stored : kCoilParameters) {
    if (in.ConsumeBool()) {
      store.PutValue(kSectionPath, stored.storedName, kRegDword,
                     testing_registry::Dword(static_cast<std::uint32_t>(SmallOrAny(in, -2, 300))));
    }
  }
  std::memset(&records->given, in.ConsumeIntegral<std::uint8_t>(), sizeof(TSPCtrlState));
  records->given.AR = SmallOrAny(in, -2, 8);
  records->record = records->given;
  const auto storedBefore = StoredValues(store);
  const bool sectionBefore = store.KeyExists(kSectionPath);

  TFuzzUser user(in);
  bool confirmed;
  {
    TModalDriverScope scope(&user);
    TCoilDlg dlg(nullptr, store);
    confirmed = dlg.Execute(records->record);
  }
  FUZZ_CHECK(user.AtClose().has_value());
  FUZZ_CHECK(store.OpenKeyCount() == 0);

  if (!confirmed) {
    FUZZ_CHECK(std::memcmp(&records->record, &records->given, sizeof(TSPCtrlState)) == 0);
    FUZZ_CHECK(StoredValues(store) == storedBefore);
    FUZZ_CHECK(store.KeyExists(kSectionPath) == sectionBefore);
  } else {
    // OK generates from what the controls showed, with the heights clamped.
    TCoilSettings expected = user.AtClose()->settings;
    records->expected = records->given;
    GenerateCoil(records->expected, expected, user.AtClose()->sizeCode);
    FUZZ_CHECK(CoilSettings == expected);
    FUZZ_CHECK(SizeCode == user.AtClose()->sizeCode);
    FUZZ_CHECK(std::memcmp(&records->record, &records->expected, sizeof(TSPCtrlState)) == 0);
    // The store holds them too: a load replaces every parameter with them.
    CoilSettings = EveryParameterChanged(expected);
    RegLoadSettings(store);
    FUZZ_CHECK(CoilSettings == expected);
  }
  CoilSettings = savedSettings;
  SizeCode = savedSizeCode;
  return 0;
}
