// The real coil dialog under Windows: the dialog's form table in native controls, and a user
// working it with the keyboard and the mouse's messages from a second thread.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "coil/CoilSettings.h"
#include "testing/SettingsFixture.h"
#include "testing/SettingsKey.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/registry/RegistryTesting.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Locale.h"
#include "toolkit/PixelScale.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilDlgForm.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace coil {
namespace {

const std::wstring kCaption(kCoilDlgCaption.begin(), kCoilDlgCaption.end());

/// The native window class of a control of the form table, and the windows of its parent that
/// come before it in that class, in creation order as the table lists them.
struct TNativePlace {
  const wchar_t* className;
  int index;
};

const wchar_t* NativeClass(const TCoilDlgField& field) {
  return std::visit(
      [](auto TCoilDlg::*member) -> const wchar_t* {
        using TKind = std::remove_pointer_t<
            std::remove_reference_t<decltype(std::declval<TCoilDlg&>().*member)>>;
        if constexpr (std::is_same_v<TKind, TLabel>) {
          return L"Static";
        } else if constexpr (std::is_same_v<TKind, TTrackBar>) {
          return TRACKBAR_CLASSW;
        } else if constexpr (std::is_same_v<TKind, TComboBox>) {
          return L"ComboBox";
        } else {
          return L"Button";  // push, radio and check buttons, and group boxes
        }
      },
      field);
}

TNativePlace NativePlace(const TCoilDlgControl& row) {
  int index = 0;
  for (const TCoilDlgControl& earlier : kCoilDlgControls) {
    if (&earlier == &row) break;
    if (earlier.parent == row.parent &&
        std::wstring_view(NativeClass(earlier.field)) == NativeClass(row.field)) {
      ++index;
    }
  }
  return {NativeClass(row.field), index};
}

bool IsLabel(const TCoilDlgControl& row) {
  return std::holds_alternative<TLabel * TCoilDlg::*>(row.field);
}

/// The caption of the group box called `name` in the form table; null for the form.
std::optional<std::wstring> GroupCaption(std::u16string_view name) {
  for (const TCoilDlgControl& row : kCoilDlgControls) {
    if (row.name == name) return std::wstring(row.caption.begin(), row.caption.end());
  }
  return std::nullopt;
}

/// A length of the 96-dpi design on this screen.
int Scaled(int designPixels) {
  return ScalePixels(designPixels, ScreenPixelsPerInch());
}

HWND ParentOf(HWND dialog, std::u16string_view groupName) {
  const std::optional<std::wstring> caption = GroupCaption(groupName);
  if (!caption) return dialog;
  for (int i = 0; HWND box = Child(dialog, L"Button", i); ++i) {
    if (TextOf(box) == *caption) return box;
  }
  return nullptr;
}

/// The native window of a row of the form table.
HWND Find(HWND dialog, const TCoilDlgControl& row) {
  const HWND holder = ParentOf(dialog, row.parent);
  const TNativePlace place = NativePlace(row);
  return holder ? Child(holder, place.className, place.index) : nullptr;
}

/// The row of the form table of the control that `field` holds.
template <class T>
const TCoilDlgControl& Row(T* TCoilDlg::*field) {
  for (const TCoilDlgControl& row : kCoilDlgControls) {
    if (const auto* member = std::get_if<T * TCoilDlg::*>(&row.field); member && *member == field) {
      return row;
    }
  }
  throw std::logic_error("not in the form table");
}

// The controls the user works, in the form's names.
struct TDialogWindows {
  explicit TDialogWindows(HWND dialog)
      : ok(Find(dialog, Row(&TCoilDlg::BitBtn1))),
        clockwise(Find(dialog, Row(&TCoilDlg::RadioButton1))),
        anticlockwise(Find(dialog, Row(&TCoilDlg::RadioButton2))),
        rotated(Find(dialog, Row(&TCoilDlg::CheckBox1))),
        crystallized(Find(dialog, Row(&TCoilDlg::CheckBox2))),
        sizes(Find(dialog, Row(&TCoilDlg::ComboBox1))),
        shapes(Find(dialog, Row(&TCoilDlg::ComboBox2))),
        label1(Find(dialog, Row(&TCoilDlg::Label1))) {
    for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
      tracks.push_back(Find(dialog, Row(binding.trackBar)));
      labels.push_back(Find(dialog, Row(binding.label)));
    }
  }
  HWND ok, clockwise, anticlockwise, rotated, crystallized, sizes, shapes, label1;
  std::vector<HWND> tracks;  // TrackBar1 to TrackBar7
  std::vector<HWND> labels;  // beside them: Label1 to Label7
};

class CoilDlgOnDisplay : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    std::memset(record_.get(), 0xA5, sizeof(TSPCtrlState));
    record_->AR = 0;
    std::memcpy(before_.get(), record_.get(), sizeof(TSPCtrlState));
  }

  /// Runs Execute on the record while `user` works the dialog; dialog_ is the dialog meanwhile,
  /// with its live preview beside it if `withPreview`, which keeps previewState_.
  bool Execute(TWindowsUser::TActions user, bool withPreview = false) {
    const TPlatformScope platform(Win32Platform());
    const TDecimalSeparatorScope point(u'.');
    dialog_ = std::make_unique<TCoilDlg>(nullptr, store_);
    std::optional<TCoilPreviewWindow> preview;
    if (withPreview) preview.emplace(*dialog_, previewState_);
    TWindowsUser windowsUser(kCaption.c_str(), std::move(user));
    const bool confirmed = dialog_->Execute(*record_);
    preview.reset();
    sawDialog_ = windowsUser.Dialog() != nullptr;
    dialog_.reset();
    return confirmed;
  }

  /// The text that the native window of `row` shows: the state of its control in dialog_, which
  /// the user's thread only reads while the dialog waits for the user.
  std::wstring ExpectedText(const TCoilDlgControl& row) const {
    const TControl* control = nullptr;
    std::visit([&](auto TCoilDlg::*field) { control = dialog_.get()->*field; }, row.field);
    std::u16string text = control->Caption();
    if (const auto* list = dynamic_cast<const TComboBox*>(control)) {
      text = list->ItemIndex() < 0 ? u"" : list->Items()[list->ItemIndex()];
    }
    return {text.begin(), text.end()};
  }

  bool RecordUntouched() const {
    return std::memcmp(record_.get(), before_.get(), sizeof(TSPCtrlState)) == 0;
  }

  /// What the preview shows, as the dialog's thread last set it: read after a message that the
  /// thread has answered.
  TLevel ShownLevel(HWND dialog) const {
    SendTo(dialog, WM_NULL);
    return previewState_.level;
  }

  TOwnerWindow owner_{{200, 150, 900, 750}};
  TMemoryRegistryStore store_;
  std::unique_ptr<TSPCtrlState> record_ = std::make_unique<TSPCtrlState>();
  std::unique_ptr<TSPCtrlState> before_ = std::make_unique<TSPCtrlState>();
  std::unique_ptr<TCoilDlg> dialog_;
  TPreviewState previewState_;
  bool sawDialog_ = false;
};

TEST_F(CoilDlgOnDisplay, ShowsTheFormTableAndTheCloseBoxChangesNothing) {
  EXPECT_FALSE(Execute([this](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), kCaption);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, Scaled(kCoilDlgClientWidth));
    EXPECT_EQ(client.bottom, Scaled(kCoilDlgClientHeight));
    const LONG style = GetWindowLongW(dialog, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    for (const TCoilDlgControl& row : kCoilDlgControls) {
      const HWND control = Find(dialog, row);
      ASSERT_NE(control, nullptr) << "no window for "
                                  << std::string(row.name.begin(), row.name.end());
      const std::wstring text = TextOf(control);
      SCOPED_TRACE(testing::Message() << "the control showing \"" << text.c_str() << '"');
      EXPECT_EQ(text, ExpectedText(row));
      int width = Scaled(row.width);
      int height = Scaled(row.height);
      // Every control with a text shows it in the form's font: Tahoma, 8 points.
      if (!text.empty()) {
        const auto font = reinterpret_cast<HFONT>(SendTo(control, WM_GETFONT));
        LOGFONTW description = {};
        ASSERT_TRUE(GetObjectW(font, sizeof description, &description));
        EXPECT_STREQ(description.lfFaceName, L"Tahoma");
        EXPECT_EQ(description.lfHeight, -Scaled(11));
        // A label sizes itself to its text; its height is then the text's too: the table's 13
        // with Windows' Tahoma, 12 with Wine's.
        if (IsLabel(row)) {
          const HDC dc = GetDC(control);
          const HGDIOBJ previous = SelectObject(dc, font);
          SIZE extent = {};
          GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
          SelectObject(dc, previous);
          ReleaseDC(control, dc);
          width = extent.cx;
          height = extent.cy;
        }
      }
      const RECT bounds = BoundsInParent(control);
      EXPECT_EQ(bounds.left, Scaled(row.left));
      EXPECT_EQ(bounds.top, Scaled(row.top));
      EXPECT_EQ(bounds.right - bounds.left, width);
      EXPECT_EQ(bounds.bottom - bounds.top, height);
    }

    for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
      const HWND track = Find(dialog, Row(binding.trackBar));
      // With the initial parameters and the grid of code 0.
      const int min = binding.Parameter().min, max = binding.Parameter().Max(0);
      EXPECT_EQ(SendTo(track, TBM_GETRANGEMIN), min);
      EXPECT_EQ(SendTo(track, TBM_GETRANGEMAX), max);
      // The ends and one tick every `frequency` positions between them.
      EXPECT_EQ(SendTo(track, TBM_GETNUMTICS), 2 + (max - min - 1) / binding.frequency);
      EXPECT_EQ(SendTo(track, TBM_GETTHUMBLENGTH), Scaled(15));
      EXPECT_EQ(SendTo(track, TBM_GETLINESIZE), 1);
      EXPECT_EQ(SendTo(track, TBM_GETPAGESIZE), 2);
      const LONG trackStyle = GetWindowLongW(track, GWL_STYLE);
      EXPECT_EQ(trackStyle & (TBS_VERT | TBS_TOP | TBS_BOTH | TBS_NOTICKS), 0);
      EXPECT_TRUE(trackStyle & TBS_AUTOTICKS);
    }

    const TDialogWindows windows(dialog);
    for (const HWND list : {windows.sizes, windows.shapes}) {
      EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
      EXPECT_EQ(SendTo(list, CB_GETCOUNT), 7);
      EXPECT_EQ(SendTo(list, CB_GETITEMHEIGHT, 0), Scaled(13));  // of the open list's items
    }
    wchar_t item[16];
    SendTo(windows.sizes, CB_GETLBTEXT, 6, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"4x256");
    SendTo(windows.shapes, CB_GETLBTEXT, 6, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"Octagon");

    // OK is the default button, with its glyph; the choices show the initial parameters.
    EXPECT_EQ(GetWindowLongW(windows.ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(LOWORD(SendTo(dialog, DM_GETDEFID)), GetDlgCtrlID(windows.ok));
    EXPECT_NE(SendTo(windows.ok, BM_GETIMAGE, IMAGE_BITMAP), 0);
    EXPECT_EQ(SendTo(windows.clockwise, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(SendTo(windows.anticlockwise, BM_GETCHECK), BST_UNCHECKED);
    for (const HWND box : {windows.rotated, windows.crystallized}) {
      EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK, BS_CHECKBOX);
      EXPECT_EQ(SendTo(box, BM_GETCHECK), BST_UNCHECKED);
      EXPECT_FALSE(IsWindowEnabled(box));  // a circle has no sides to turn or gather
    }
    // Version 6 of the buttons knows their ideal size; the system's default ones do not.
    SIZE ideal = {};
    EXPECT_TRUE(SendTo(windows.ok, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));

    // Tab order: the radio group is one stop, at its checked button; disabled boxes are skipped.
    const std::vector<HWND> tabOrder = {windows.ok,        windows.clockwise, windows.tracks[0],
                                        windows.tracks[1], windows.tracks[2], windows.tracks[3],
                                        windows.tracks[4], windows.tracks[5], windows.tracks[6],
                                        windows.sizes,     windows.shapes};
    for (std::size_t i = 0; i < tabOrder.size(); ++i) {
      const HWND next = tabOrder[(i + 1) % tabOrder.size()];
      EXPECT_EQ(GetNextDlgTabItem(dialog, tabOrder[i], FALSE), next) << "after stop " << i;
      EXPECT_EQ(GetNextDlgTabItem(dialog, next, TRUE), tabOrder[i]) << "before stop " << i + 1;
    }
    EXPECT_EQ(FocusOf(dialog), windows.ok);
    PostKey(FocusOf(dialog), VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) == windows.clockwise; }));
    EXPECT_EQ(SendTo(windows.clockwise, BM_GETCHECK), BST_CHECKED);

    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }));
  EXPECT_TRUE(sawDialog_);
  EXPECT_TRUE(RecordUntouched());
  EXPECT_TRUE(store_.ValueNames(kTestSettingsKey).empty());
}

TEST_F(CoilDlgOnDisplay, TheUsersChoicesGoIntoTheRecordAndTheStoreOnEnter) {
  const HWND owner = owner_.Handle();
  EXPECT_TRUE(Execute([owner](HWND dialog) {
    // Modal over the owner, centred on it.
    EXPECT_FALSE(IsWindowEnabled(owner));
    RECT over, shown;
    GetWindowRect(owner, &over);
    GetWindowRect(dialog, &shown);
    EXPECT_LE(std::abs((over.left + over.right) - (shown.left + shown.right)), 1);
    EXPECT_LE(std::abs((over.top + over.bottom) - (shown.top + shown.bottom)), 1);

    const TDialogWindows windows(dialog);
    // "4x256" allows up to 168 half turns; back at "32x32" the thumb at the end is clamped to 18.
    for (int i = 0; i < 6; ++i) PressKey(windows.sizes, VK_DOWN);
    EXPECT_EQ(TextOf(windows.sizes), L"4x256");
    EXPECT_EQ(SendTo(windows.tracks[0], TBM_GETRANGEMAX), 168);
    PressKey(windows.tracks[0], VK_END);
    EXPECT_EQ(TextOf(windows.label1), L"total coils: 84.0");
    PressKey(windows.sizes, VK_HOME);
    EXPECT_EQ(SendTo(windows.tracks[0], TBM_GETRANGEMAX), 18);
    EXPECT_EQ(SendTo(windows.tracks[0], TBM_GETPOS), 18);
    EXPECT_EQ(TextOf(windows.label1), L"total coils: 9.0");
    PressKey(windows.tracks[0], VK_PRIOR);  // the page keys move by 2
    EXPECT_EQ(TextOf(windows.label1), L"total coils: 8.0");

    PressKey(windows.tracks[1], VK_RIGHT);
    EXPECT_EQ(TextOf(windows.labels[1]), L"top: 21");
    PressKey(windows.tracks[6], VK_LEFT);
    EXPECT_EQ(TextOf(windows.labels[6]), L"bottom: 213");

    SendTo(windows.anticlockwise, BM_CLICK);
    EXPECT_EQ(SendTo(windows.clockwise, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(SendTo(windows.anticlockwise, BM_GETCHECK), BST_CHECKED);

    PressKey(windows.shapes, VK_DOWN);
    EXPECT_EQ(TextOf(windows.shapes), L"Triangle");
    EXPECT_TRUE(IsWindowEnabled(windows.crystallized));
    SendTo(windows.crystallized, BM_CLICK);
    EXPECT_EQ(SendTo(windows.crystallized, BM_GETCHECK), BST_CHECKED);

    PostKey(dialog, VK_RETURN);
  }));
  EXPECT_TRUE(sawDialog_);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);

  EXPECT_EQ(record_->AR, 0);
  EXPECT_FALSE(RecordUntouched());
  using testing_registry::Dword;
  const auto stored = [&](std::u16string_view name) {
    return store_.GetValue(kTestSettingsKey, name);
  };
  EXPECT_EQ(stored(u"TotalCoils"), (TRegValue{kRegDword, Dword(16)}));
  EXPECT_EQ(stored(u"Width Top"), (TRegValue{kRegDword, Dword(21)}));
  EXPECT_EQ(stored(u"Diameter Bottom"), (TRegValue{kRegDword, Dword(213)}));
  EXPECT_EQ(stored(u"Clockwize"), (TRegValue{kRegDword, Dword(0xFFFFFFFFu)}));
  EXPECT_EQ(stored(u"Shape"), (TRegValue{kRegDword, Dword(1)}));
  EXPECT_EQ(CoilSettings.ShapeCrystallized, true);
  EXPECT_EQ(CoilSettings.ShapeRotated, false);
}

// Ctrl with a digit switches what the preview shows, wherever the focus is, and changes nothing
// else; every other key still works the dialog: a digit alone picks a size by its first
// character, the arrows move a track bar, Escape does nothing, Tab moves on, Enter presses OK.
TEST_F(CoilDlgOnDisplay, CtrlWithADigitSwitchesThePreviewAndLeavesEveryOtherKeyToTheDialog) {
  EXPECT_TRUE(Execute(
      [this](HWND dialog) {
        const TDialogWindows windows(dialog);
        const auto focus = [dialog](HWND control) {
          SendTo(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
          EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) == control; }));
        };
        focus(windows.sizes);
        TypeKey('3', true);
        EXPECT_TRUE(WaitFor([&] { return ShownLevel(dialog) == TLevel::Medium; }));
        EXPECT_EQ(TextOf(windows.sizes), L"32x32");
        TypeKey(VK_NUMPAD6, true);
        EXPECT_TRUE(WaitFor([&] { return ShownLevel(dialog) == TLevel::Physics; }));
        EXPECT_EQ(FocusOf(dialog), windows.sizes);
        EXPECT_EQ(ActiveOf(dialog), dialog);
        TypeKey('1');
        EXPECT_TRUE(WaitFor([&] { return TextOf(windows.sizes) == L"128x8"; }));
        EXPECT_EQ(ShownLevel(dialog), TLevel::Physics);

        focus(windows.tracks[1]);
        TypeKey(VK_RIGHT);
        EXPECT_TRUE(WaitFor([&] { return TextOf(windows.labels[1]) == L"top: 21"; }));
        TypeKey('2', true);
        EXPECT_TRUE(WaitFor([&] { return ShownLevel(dialog) == TLevel::High; }));
        EXPECT_EQ(TextOf(windows.labels[1]), L"top: 21");
        TypeKey(VK_ESCAPE);
        TypeKey(VK_TAB);
        EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) == windows.tracks[2]; }));
        EXPECT_TRUE(IsWindowVisible(dialog));
        TypeKey(VK_RETURN);
      },
      true));
  EXPECT_TRUE(sawDialog_);
  EXPECT_EQ(previewState_.level, TLevel::High);  // for the next call, as the view is
}

}  // namespace
}  // namespace coil
