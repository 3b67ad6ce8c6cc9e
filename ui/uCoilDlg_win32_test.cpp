// The real coil dialog under Windows: the form table in native controls, and a user working it
// with the keyboard and the mouse's messages from a second thread.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "coil/CoilSettings.h"
#include "registry/MemoryRegistryStore.h"
#include "registry/RegistryTesting.h"
#include "testing/SettingsFixture.h"
#include "toolkit/Locale.h"
#include "toolkit/WindowsUser_win32.h"
#include "ui/uCoilDlg.h"

namespace coil {
namespace {

constexpr wchar_t kCaption[] = L"Coil Plug-in";
constexpr std::u16string_view kSection = u"Software\\MIRVELD\\TASSENDO\\Coil Plugin";

/// One row of the form table as the native window shows it with the initial parameters.
struct TNativeControl {
  const wchar_t* parent;     // the caption of the group box it is in; null for the form
  const wchar_t* className;  // and its place among the parent's children of that class
  int index;
  const wchar_t* text;
  int left, top, width, height;  // at 96 pixels per inch
};

// The width of a label, which sizes itself to its text. Its height is then the text's too: the
// table's 13 with Windows' Tahoma, 12 with Wine's.
constexpr int kTextWidth = -1;

const TNativeControl kFormTable[] = {
    {nullptr, L"Static", 0, L"total coils: 2.0", 8, 11, kTextWidth, 13},   // Label1
    {nullptr, L"Static", 1, L"shape", 8, 71, kTextWidth, 13},              // Label8
    {nullptr, L"Button", 0, L"OK", 132, 324, 75, 25},                      // BitBtn1
    {nullptr, L"Button", 1, L"clockwize coil", 139, 41, 86, 17},           // RadioButton1
    {nullptr, L"Button", 2, L"anticlockwize coil", 231, 41, 101, 17},      // RadioButton2
    {nullptr, TRACKBAR_CLASSW, 0, L"", 85, 8, 247, 22},                    // TrackBar1
    {nullptr, L"Button", 3, L"Width", 8, 95, 324, 73},                     // GroupBox1
    {L"Width", L"Static", 0, L"top: 20", 10, 15, kTextWidth, 13},          // Label2
    {L"Width", L"Static", 1, L"bottom: 20", 8, 43, kTextWidth, 13},        // Label3
    {L"Width", TRACKBAR_CLASSW, 0, L"", 72, 12, 244, 22},                  // TrackBar2
    {L"Width", TRACKBAR_CLASSW, 1, L"", 72, 40, 244, 22},                  // TrackBar3
    {nullptr, L"Button", 4, L"Z Position", 8, 171, 324, 73},               // GroupBox2
    {L"Z Position", L"Static", 0, L"top: 0", 10, 15, kTextWidth, 13},      // Label4
    {L"Z Position", L"Static", 1, L"bottom: 255", 8, 43, kTextWidth, 13},  // Label5
    {L"Z Position", TRACKBAR_CLASSW, 0, L"", 72, 12, 244, 22},             // TrackBar4
    {L"Z Position", TRACKBAR_CLASSW, 1, L"", 72, 40, 244, 22},             // TrackBar5
    {nullptr, L"Button", 5, L"Diameter", 8, 247, 324, 73},                 // GroupBox3
    {L"Diameter", L"Static", 0, L"top: 214", 10, 15, kTextWidth, 13},      // Label6
    {L"Diameter", L"Static", 1, L"bottom: 214", 8, 43, kTextWidth, 13},    // Label7
    {L"Diameter", TRACKBAR_CLASSW, 0, L"", 72, 12, 244, 22},               // TrackBar6
    {L"Diameter", TRACKBAR_CLASSW, 1, L"", 72, 40, 244, 22},               // TrackBar7
    {nullptr, L"ComboBox", 0, L"32x32", 8, 39, 117, 21},                   // ComboBox1
    {nullptr, L"ComboBox", 1, L"Circle", 43, 68, 103, 21},                 // ComboBox2
    {nullptr, L"Button", 6, L"Rotated", 152, 70, 93, 17},                  // CheckBox1
    {nullptr, L"Button", 7, L"Crystallized", 243, 70, 89, 17},             // CheckBox2
};

/// The track bars' settings: the place of each, its range with the initial parameters, the tick
/// frequency.
struct TNativeTrackBar {
  const wchar_t* parent;
  int index;
  int min, max, frequency;
};

const TNativeTrackBar kTrackBars[] = {
    {nullptr, 0, 1, 18, 1},        {L"Width", 0, 0, 127, 5},      {L"Width", 1, 0, 127, 5},
    {L"Z Position", 0, 0, 255, 5}, {L"Z Position", 1, 0, 255, 5}, {L"Diameter", 0, 1, 255, 5},
    {L"Diameter", 1, 1, 255, 5},
};

int ScreenPixelsPerInch() {
  const HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch;
}

/// A length of the 96-dpi design on this screen.
int Scaled(int designPixels) {
  return MulDiv(designPixels, ScreenPixelsPerInch(), 96);
}

HWND ParentOf(HWND dialog, const wchar_t* groupCaption) {
  if (!groupCaption) return dialog;
  for (int i = 0; HWND box = Child(dialog, L"Button", i); ++i) {
    if (TextOf(box) == groupCaption) return box;
  }
  return nullptr;
}

HWND Find(HWND dialog, const wchar_t* parent, const wchar_t* className, int index) {
  const HWND holder = ParentOf(dialog, parent);
  return holder ? Child(holder, className, index) : nullptr;
}

// The controls the user works, in the form's names.
struct TDialogWindows {
  explicit TDialogWindows(HWND dialog)
      : ok(Child(dialog, L"Button", 0)),
        clockwise(Child(dialog, L"Button", 1)),
        anticlockwise(Child(dialog, L"Button", 2)),
        rotated(Child(dialog, L"Button", 6)),
        crystallized(Child(dialog, L"Button", 7)),
        sizes(Child(dialog, L"ComboBox", 0)),
        shapes(Child(dialog, L"ComboBox", 1)),
        label1(Child(dialog, L"Static", 0)) {
    for (const TNativeTrackBar& track : kTrackBars) {
      tracks.push_back(Find(dialog, track.parent, TRACKBAR_CLASSW, track.index));
    }
    labels.push_back(label1);
    for (const wchar_t* box : {L"Width", L"Z Position", L"Diameter"}) {
      labels.push_back(Find(dialog, box, L"Static", 0));
      labels.push_back(Find(dialog, box, L"Static", 1));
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

  /// Runs Execute on the record while `user` works the dialog.
  bool Execute(TWindowsUser::TActions user) {
    const TDecimalSeparatorScope point(u'.');
    TCoilDlg dialog(nullptr, store_);
    TWindowsUser windowsUser(kCaption, std::move(user));
    const bool confirmed = dialog.Execute(*record_);
    sawDialog_ = windowsUser.Dialog() != nullptr;
    return confirmed;
  }

  bool RecordUntouched() const {
    return std::memcmp(record_.get(), before_.get(), sizeof(TSPCtrlState)) == 0;
  }

  TOwnerWindow owner_{{200, 150, 900, 750}};
  TMemoryRegistryStore store_;
  std::unique_ptr<TSPCtrlState> record_ = std::make_unique<TSPCtrlState>();
  std::unique_ptr<TSPCtrlState> before_ = std::make_unique<TSPCtrlState>();
  bool sawDialog_ = false;
};

TEST_F(CoilDlgOnDisplay, ShowsTheFormTableAndTheCloseBoxChangesNothing) {
  EXPECT_FALSE(Execute([](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), kCaption);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, Scaled(340));
    EXPECT_EQ(client.bottom, Scaled(359));
    const LONG style = GetWindowLongW(dialog, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    for (const TNativeControl& row : kFormTable) {
      const HWND control = Find(dialog, row.parent, row.className, row.index);
      ASSERT_NE(control, nullptr) << "no control for \"" << row.text << '"';
      const std::wstring text = TextOf(control);
      SCOPED_TRACE(testing::Message() << "the control showing \"" << text.c_str() << '"');
      EXPECT_EQ(text, row.text);
      int width = Scaled(row.width);
      int height = Scaled(row.height);
      // Every control with a text shows it in the form's font: Tahoma, 8 points.
      if (*row.text) {
        const auto font = reinterpret_cast<HFONT>(SendTo(control, WM_GETFONT));
        LOGFONTW description = {};
        ASSERT_TRUE(GetObjectW(font, sizeof description, &description));
        EXPECT_STREQ(description.lfFaceName, L"Tahoma");
        EXPECT_EQ(description.lfHeight, -Scaled(11));
        if (row.width == kTextWidth) {
          const HDC dc = GetDC(control);
          const HGDIOBJ previous = SelectObject(dc, font);
          SIZE extent = {};
          GetTextExtentPoint32W(dc, row.text, static_cast<int>(wcslen(row.text)), &extent);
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

    for (const TNativeTrackBar& row : kTrackBars) {
      const HWND track = Find(dialog, row.parent, TRACKBAR_CLASSW, row.index);
      EXPECT_EQ(SendTo(track, TBM_GETRANGEMIN), row.min);
      EXPECT_EQ(SendTo(track, TBM_GETRANGEMAX), row.max);
      // The ends and one tick every `frequency` positions between them.
      EXPECT_EQ(SendTo(track, TBM_GETNUMTICS), 2 + (row.max - row.min - 1) / row.frequency);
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
  EXPECT_TRUE(store_.ValueNames(kSection).empty());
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
  const auto stored = [&](std::u16string_view name) { return store_.GetValue(kSection, name); };
  EXPECT_EQ(stored(u"TotalCoils"), (TRegValue{kRegDword, Dword(16)}));
  EXPECT_EQ(stored(u"Width Top"), (TRegValue{kRegDword, Dword(21)}));
  EXPECT_EQ(stored(u"Diameter Bottom"), (TRegValue{kRegDword, Dword(213)}));
  EXPECT_EQ(stored(u"Clockwize"), (TRegValue{kRegDword, Dword(0xFFFFFFFFu)}));
  EXPECT_EQ(stored(u"Shape"), (TRegValue{kRegDword, Dword(1)}));
  EXPECT_EQ(CoilSettings.ShapeCrystallized, true);
  EXPECT_EQ(CoilSettings.ShapeRotated, false);
}

}  // namespace
}  // namespace coil
