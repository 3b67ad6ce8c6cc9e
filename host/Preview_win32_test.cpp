// The live preview beside the real Coil.plg's dialog: where it appears and that it keeps its
// place when the dialog moves, on any screen and at any resolution; that its picture takes neither
// the activation nor the focus, that its pixels are the core renderer's frame of what the controls
// show and follow them, its warning, the mouse, the switch between the grid and the consumers'
// meshes by the mouse and the keyboard, its fields of the prim's size and the detail and the
// status that follows them, Tab through its controls and back to the dialog, and that it changes
// nothing the dialog does.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "coil/CoilGenerator.h"
#include "render/CoilPicture.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMap.h"
#include "testing/PluginFixture_win32.h"
#include "testing/PreviewWindow_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/PixelScale.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewPainter_win32.h"
#include "ui/PreviewPlacement.h"

namespace coil {
namespace {

TScreenRect ScreenRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

/// Whether the preview of `dialog` is where the placement rule puts it for the dialog's frame
/// now, or hidden where the rule has no room; and, either way, that no visible preview covers the
/// dialog or leaves the work area.
bool PlacedByTheRule(HWND dialog, HWND preview) {
  const TScreenRect beside = ScreenRect(Frame(dialog)), area = ScreenRect(WorkAreaOf(dialog));
  const std::optional<TScreenRect> place = PreviewPlace(beside, area, ScreenPixelsPerInch());
  const bool visible = IsWindowVisible(preview);
  const TScreenRect shown = ScreenRect(Frame(preview));
  if (visible && (shown.Intersects(beside) || !area.Contains(shown))) return false;
  return place ? visible && shown == *place : !visible;
}

/// The core renderer's picture of the coil of `settings` on the grid of `sizeCode`, as the preview
/// draws it on this screen.
TImage CoreFrame(TCoilSettings settings, std::int32_t sizeCode, const TView& view,
                 const TPixelRect& rect) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return RenderCoilPicture({.points = record->CP,
                            .grid = GridSizeForCode(sizeCode),
                            .view = view,
                            .width = rect.width,
                            .height = rect.height,
                            .supersampling = PreviewSupersampling(ScreenPixelsPerInch())});
}

bool ShowsCoreFrame(HWND preview, const TCoilSettings& settings, const TView& view = TView{}) {
  const TPixelRect coil = LayoutOf(preview, {settings, 0}).coil;
  const TImage expected = CoreFrame(settings, 0, view, coil);
  return WaitFor([&] { return ReadBack(preview, coil).rgb == expected.rgb; });
}

/// Whether the preview shows the core renderer's picture of the consumer's mesh at `level` of the
/// coil of `settings` on the grid of code 0, as it draws a level, and its toggle on.
bool ShowsLevel(HWND preview, TCoilSettings settings, TLevel level) {
  const TPreviewLayout layout = LayoutOf(preview, {settings, 0}, level);
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes, false);
  const TLevelMesh& mesh = meshes.At(level);
  const TImage expected =
      RenderCoilPicture({.points = mesh.CP(),
                         .grid = mesh.grid,
                         .view = TView{},
                         .width = layout.coil.width,
                         .height = layout.coil.height,
                         .supersampling = PreviewSupersampling(ScreenPixelsPerInch()),
                         .look = LevelLook(mesh, record->CP, grid)});
  const COLORREF on = GetSysColor(COLOR_HIGHLIGHT);
  return WaitFor([&] {
    if (ReadBack(preview, layout.coil).rgb != expected.rgb) return false;
    const TImage row = ReadBack(preview, layout.levels);
    for (const TLevelToggle& toggle : layout.toggles) {
      // Inside its frame, clear of its label.
      const std::uint8_t* p = row.Pixel(toggle.rect.left + 2 - layout.levels.left,
                                        toggle.rect.top + 2 - layout.levels.top);
      if ((RGB(p[0], p[1], p[2]) == on) != (toggle.level == level)) return false;
    }
    return true;
  });
}

/// A click of the mouse on the toggle of `level`, where `layout` puts it in the preview.
void ClickToggle(HWND preview, const TPreviewLayout& layout, TLevel level) {
  for (const TLevelToggle& toggle : layout.toggles) {
    if (toggle.level != level) continue;
    POINT at = {toggle.rect.left + toggle.rect.width / 2, toggle.rect.top + toggle.rect.height / 2};
    ClientToScreen(preview, &at);
    SetCursorPos(at.x, at.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
  }
}

/// Whether the status shows text in the warning colour: reddish pixels, whatever the font's
/// smoothing makes of them.
bool ShowsWarning(HWND preview, const TShownCoil& shown) {
  const TImage status = ReadBack(preview, LayoutOf(preview, shown).status);
  for (std::int32_t y = 0; y < status.height; ++y) {
    for (std::int32_t x = 0; x < status.width; ++x) {
      const std::uint8_t* p = status.Pixel(x, y);
      if (p[0] > 120 && p[1] < 80 && p[2] < 80) return true;
    }
  }
  return false;
}

/// Pixel `at` of the primary screen as absolute mouse input gives it (MOUSEEVENTF_ABSOLUTE): from 0
/// at its first pixel to 65535 at its last, each way.
POINT AbsoluteMouseInput(POINT at) {
  return {MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1),
          MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1)};
}

/// The mouse as the user moves it: to the middle of the preview's picture of the coil (null: where
/// it is), then `steps` as (dx, dy, flags).
struct TMouseStep {
  int dx, dy;
  DWORD flags;
};
void Mouse(HWND preview, const std::vector<TMouseStep>& steps) {
  if (preview) {
    const TPixelRect coil = LayoutOf(preview, {TCoilSettings{}, 0}).coil;
    POINT at = {coil.left + coil.width / 2, coil.top + coil.height / 2};
    ClientToScreen(preview, &at);
    SetCursorPos(at.x, at.y);
  }
  for (const TMouseStep& step : steps) {
    POINT at;
    GetCursorPos(&at);
    if (step.dx || step.dy) SetCursorPos(at.x + step.dx, at.y + step.dy);
    if (step.flags) {
      INPUT input = {};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = step.flags;
      if (step.flags == MOUSEEVENTF_WHEEL) input.mi.mouseData = WHEEL_DELTA;
      SendInput(1, &input, sizeof input);
    }
    Sleep(30);
  }
}

/// A double-click on the preview: back to the first view, which the module otherwise keeps from
/// one call to the next.
void BackToTheFirstView(HWND preview) {
  Mouse(preview, {{0, 0, MOUSEEVENTF_LEFTDOWN},
                  {0, 0, MOUSEEVENTF_LEFTUP},
                  {0, 0, MOUSEEVENTF_LEFTDOWN},
                  {0, 0, MOUSEEVENTF_LEFTUP}});
}

using PreviewOnDisplay = PluginModule;

TEST_F(PreviewOnDisplay, AppearsBesideTheDialogWithoutTakingActivationOrFocus) {
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 EXPECT_TRUE(IsWindowVisible(preview));
                 const RECT shown = Frame(preview), beside = Frame(dialog);
                 EXPECT_EQ(shown.left, beside.right);
                 EXPECT_EQ(shown.top, beside.top);
                 EXPECT_EQ(shown.bottom, beside.bottom);
                 EXPECT_EQ(shown.right - shown.left,
                           ScalePixels(kPreviewDesignWidth, ScreenPixelsPerInch()));
                 const RECT area = WorkAreaOf(dialog);
                 EXPECT_GE(shown.left, area.left);
                 EXPECT_LE(shown.right, area.right);

                 const HWND focus = FocusOf(dialog);
                 EXPECT_EQ(ActiveOf(dialog), dialog);
                 Mouse(preview, {{0, 0, MOUSEEVENTF_LEFTDOWN}, {0, 0, MOUSEEVENTF_LEFTUP}});
                 EXPECT_EQ(ActiveOf(dialog), dialog);
                 EXPECT_EQ(FocusOf(dialog), focus);
                 // The keyboard still works the dialog: Tab moves the focus on.
                 PostKey(FocusOf(dialog), VK_TAB);
                 EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) != focus; }));
                 CloseByCloseBox(dialog);
               }).confirmed);
}

TEST_F(PreviewOnDisplay, GoesBesideTheLeftEdgeWhenTheRightHasNoRoom) {
  const RECT area = WorkAreaOf(owner_);
  const TOwnerWindow atTheRight(RECT{area.right - 400, 100, area.right, 700});
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 const RECT shown = Frame(preview), beside = Frame(dialog);
                 EXPECT_EQ(shown.right, beside.left);
                 EXPECT_GE(shown.left, WorkAreaOf(dialog).left);
                 CloseByCloseBox(dialog);
               }).confirmed);
}

// Wherever the owner is, on whatever screen and at whatever resolution the suite runs: the
// preview takes the place that the placement rule gives for the dialog's frame, or none, and
// takes it again after the dialog moves.
TEST_F(PreviewOnDisplay, TakesItsPlaceByTheRuleWhereverTheDialogIs) {
  const RECT area = WorkAreaOf(owner_);
  const LONG width = area.right - area.left, height = area.bottom - area.top;
  std::printf("at %d pixels per inch on a work area of %ld x %ld\n", ScreenPixelsPerInch(), width,
              height);
  const RECT owners[] = {
      {area.left + width / 4, area.top + height / 4, area.right - width / 4,
       area.bottom - height / 4},
      {area.right - 300, area.top, area.right, area.bottom},
      {area.left, area.top, area.left + 300, area.bottom},
      area,
  };
  for (const RECT& bounds : owners) {
    const TOwnerWindow there(bounds);
    EXPECT_FALSE(Run([&](HWND dialog) {
                   // Its window, shown or, where there is no room, hidden.
                   HWND preview = nullptr;
                   ASSERT_TRUE(WaitFor([&] { return (preview = PreviewWindowOf(dialog)); }));
                   EXPECT_TRUE(WaitFor([&] { return PlacedByTheRule(dialog, preview); }))
                       << bounds.left;
                   // The user moves the dialog away 150 px left and 60 down, then to the right
                   // edge of the screen and to its top left corner.
                   const RECT at = Frame(dialog);
                   const POINT moves[] = {{at.left - 150, at.top + 60},
                                          {area.right - (at.right - at.left), at.top},
                                          {area.left, area.top}};
                   for (const POINT& to : moves) {
                     SetWindowPos(dialog, nullptr, to.x, to.y, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                     EXPECT_TRUE(WaitFor([&] { return PlacedByTheRule(dialog, preview); }))
                         << bounds.left << " moved to " << to.x << ", " << to.y;
                   }
                   // A change of the work area puts a preview moved by someone else back.
                   SetWindowPos(preview, nullptr, area.left, area.top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                   SendTo(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA);
                   EXPECT_TRUE(WaitFor([&] { return PlacedByTheRule(dialog, preview); }))
                       << bounds.left << " after the work area changed";
                   EXPECT_EQ(ActiveOf(dialog), dialog);
                   CloseByCloseBox(dialog);
                 }).confirmed);
  }
}

TEST_F(PreviewOnDisplay, MovesWithTheDialogWhileTheUserDragsIt) {
  EXPECT_FALSE(
      Run([](HWND dialog) {
        const HWND preview = PreviewOf(dialog);
        ASSERT_NE(preview, nullptr);
        const RECT start = Frame(dialog);
        // Down on the caption, then moved 150 px left and 60 down in steps.
        const POINT grip = {start.left + 60, start.top + GetSystemMetrics(SM_CYCAPTION) / 2 +
                                                 GetSystemMetrics(SM_CYFIXEDFRAME)};
        const auto moved = [&](LONG dx, LONG dy) {
          const RECT now = Frame(dialog);
          return now.left == start.left + dx && now.top == start.top + dy &&
                 PlacedByTheRule(dialog, preview);
        };
        // The dialog's thread is in its move loop before the mouse moves. The press
        // carries its own position; on a busy machine Wine now and then drops it, so it
        // is tried again.
        const auto inMoveLoop = [&] {
          GUITHREADINFO info = {};
          info.cbSize = sizeof info;
          GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
          return (info.flags & GUI_INMOVESIZE) != 0;
        };
        bool grabbed = false;
        for (int attempt = 0; attempt < 3 && !grabbed; ++attempt) {
          SetCursorPos(grip.x, grip.y);
          INPUT press = {};
          press.type = INPUT_MOUSE;
          const POINT absolute = AbsoluteMouseInput(grip);
          press.mi.dx = absolute.x;
          press.mi.dy = absolute.y;
          press.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
          SendInput(1, &press, sizeof press);
          grabbed = WaitFor(inMoveLoop);
          if (!grabbed) Mouse(nullptr, {{0, 0, MOUSEEVENTF_LEFTUP}});
        }
        ASSERT_TRUE(grabbed);
        for (int step = 1; step <= 10; ++step) {
          SetCursorPos(grip.x - 15 * step, grip.y + 6 * step);
          Sleep(20);
        }
        EXPECT_TRUE(WaitFor([&] { return moved(-150, 60); }))
            << "while dragged: " << Frame(dialog).left - start.left << ", "
            << Frame(dialog).top - start.top;
        Mouse(nullptr, {{0, 0, MOUSEEVENTF_LEFTUP}});
        EXPECT_TRUE(WaitFor([&] { return moved(-150, 60); })) << "dropped";
        EXPECT_EQ(ActiveOf(dialog), dialog);
        CloseByCloseBox(dialog);
      }).confirmed);
}

TEST_F(PreviewOnDisplay, ShowsTheCoreRenderersFrameAndFollowsATrackBar) {
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 BackToTheFirstView(preview);
                 TCoilSettings shown;
                 EXPECT_TRUE(ShowsCoreFrame(preview, shown));
                 const TImage before = ReadBack(preview, LayoutOf(preview, {shown, 0}).coil);
                 const HWND widthTop = Child(Child(dialog, L"Button", 3), TRACKBAR_CLASSW, 0);
                 for (int i = 0; i < 10; ++i) PressKey(widthTop, VK_RIGHT);
                 shown.WidthTop = 30;
                 EXPECT_TRUE(ShowsCoreFrame(preview, shown));
                 EXPECT_NE(ReadBack(preview, LayoutOf(preview, {shown, 0}).coil).rgb, before.rgb);
                 CloseByCloseBox(dialog);
               }).confirmed);
}

TEST_F(PreviewOnDisplay, WarnsWhileTheTurnsOverlapOrTheMapHasNoSurface) {
  // A tube 100 wide, whose heights the generator keeps 55 apart over two turns.
  SetStored(L"Width Top", 100);
  SetStored(L"Width Bottom", 100);
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 TCoilSettings wide;
                 wide.WidthTop = wide.WidthBottom = 100;
                 EXPECT_TRUE(WaitFor([&] { return ShowsWarning(preview, {wide, 0}); }));
                 const HWND width = Child(dialog, L"Button", 3);
                 // Both widths 1: no overlap, and a tube that still has a surface (one of width
                 // 0 has none, which the preview warns of too).
                 for (int track = 0; track < 2; ++track) {
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_HOME);
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_RIGHT);
                 }
                 TCoilSettings narrow;
                 narrow.WidthTop = narrow.WidthBottom = 1;
                 EXPECT_TRUE(WaitFor([&] { return !ShowsWarning(preview, {narrow, 0}); }));
                 for (int track = 0; track < 2; ++track) {
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_LEFT);
                 }
                 TCoilSettings none;
                 none.WidthTop = none.WidthBottom = 0;
                 EXPECT_TRUE(WaitFor([&] { return ShowsWarning(preview, {none, 0}); }));
                 CloseByCloseBox(dialog);
               }).confirmed);
}

TEST_F(PreviewOnDisplay, TheMouseTurnsZoomsAndResetsTheView) {
  EXPECT_FALSE(
      Run([](HWND dialog) {
        const HWND preview = PreviewOf(dialog);
        ASSERT_NE(preview, nullptr);
        BackToTheFirstView(preview);
        const TCoilSettings shown;
        ASSERT_TRUE(ShowsCoreFrame(preview, shown));
        Mouse(preview,
              {{0, 0, MOUSEEVENTF_LEFTDOWN}, {20, 0, 0}, {20, 10, 0}, {0, 0, MOUSEEVENTF_LEFTUP}});
        EXPECT_TRUE(ShowsCoreFrame(preview, shown, Dragged(TView{}, 40, 10)));
        BackToTheFirstView(preview);
        EXPECT_TRUE(ShowsCoreFrame(preview, shown));
        Mouse(preview, {{0, 0, MOUSEEVENTF_WHEEL}});
        EXPECT_TRUE(ShowsCoreFrame(preview, shown, Zoomed(TView{}, WHEEL_DELTA)));
        CloseByCloseBox(dialog);
      }).confirmed);
}

// The toggles under the coil, and Ctrl with their digits, switch the picture to what the viewer
// and the physics mesher build of the map, at once and without taking the focus or the
// activation; the choice stays for the next call, as the view does.
TEST_F(PreviewOnDisplay, ItsTogglesAndCtrlWithADigitSwitchWhatThePictureShows) {
  const TCoilSettings shown;
  EXPECT_FALSE(Run([&](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 BackToTheFirstView(preview);
                 ASSERT_TRUE(ShowsCoreFrame(preview, shown));
                 const HWND focus = FocusOf(dialog);
                 ClickToggle(preview, LayoutOf(preview, {shown, 0}), TLevel::Low);
                 EXPECT_TRUE(ShowsLevel(preview, shown, TLevel::Low));
                 EXPECT_EQ(ActiveOf(dialog), dialog);
                 EXPECT_EQ(FocusOf(dialog), focus);
                 TypeKey('6', true);
                 EXPECT_TRUE(ShowsLevel(preview, shown, TLevel::Physics));
                 EXPECT_EQ(FocusOf(dialog), focus);
                 // The keyboard still works the dialog: Tab moves the focus on.
                 PostKey(FocusOf(dialog), VK_TAB);
                 EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) != focus; }));
                 CloseByCloseBox(dialog);
               }).confirmed);
  EXPECT_FALSE(Run([&](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 EXPECT_TRUE(ShowsLevel(preview, shown, TLevel::Physics));
                 TypeKey(VK_NUMPAD1, true);
                 EXPECT_TRUE(ShowsCoreFrame(preview, shown));
                 CloseByCloseBox(dialog);
               }).confirmed);
}

// Eight half turns on 33 rows: the viewer's meshes from the third level down cross themselves,
// which the status says in its warning colour, though the coil itself is clear (its one warning).
TEST_F(PreviewOnDisplay, WarnsWhereTheLowerLevelsCrossThemselves) {
  SetStored(L"TotalCoils", 8);
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 TCoilSettings turns;
                 turns.TotalCoils = 8;
                 EXPECT_TRUE(WaitFor([&] { return ShowsWarning(preview, {turns, 0}); }));
                 CloseByCloseBox(dialog);
               }).confirmed);
}

/// A click of the mouse at the middle of the upper half of `window` (the upper arrow of an
/// up-down control).
void ClickUpperHalf(HWND window) {
  const RECT frame = Frame(window);
  SetCursorPos((frame.left + frame.right) / 2, frame.top + (frame.bottom - frame.top) / 4);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

/// Whether the focus comes to `control`.
bool FocusComesTo(HWND dialog, HWND control) {
  return WaitFor([&] { return FocusOf(dialog) == control; });
}

// The keyboard: Tab goes on from the dialog's last control to the preview's Save button and then
// its fields, each of them after its label (what a screen reader names it by), and from the last
// field back to the dialog's first control, Shift+Tab the other way, the preview active while it
// has the focus. Enter in a field and Escape anywhere do nothing; Enter and Space press the
// focused Save button, and the Save dialog, cancelled, gives the focus back; Enter in the dialog
// presses OK as it always did.
TEST_F(PreviewOnDisplay, TabGoesThroughItsControlsAndBackToTheDialog) {
  const auto generated = Expected(TCoilSettings{}, 0);
  EXPECT_TRUE(Run([](HWND dialog) {
                const HWND preview = PreviewOf(dialog);
                ASSERT_NE(preview, nullptr);
                const TPreviewControlWindows controls(preview);
                EXPECT_EQ(GetWindow(controls.prim, GW_HWNDPREV), controls.primLabel);
                EXPECT_EQ(GetWindow(controls.detail, GW_HWNDPREV), controls.detailLabel);
                for (const HWND label : {controls.primLabel, controls.detailLabel}) {
                  EXPECT_FALSE(TextOf(label).empty());
                }
                const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
                const HWND last = GetNextDlgTabItem(dialog, first, TRUE);
                SendTo(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(last), TRUE);
                ASSERT_TRUE(FocusComesTo(dialog, last));
                for (const HWND next : {controls.save, controls.prim, controls.detail, first}) {
                  TypeKey(VK_TAB);
                  EXPECT_TRUE(FocusComesTo(dialog, next)) << ClassOf(next).c_str();
                  EXPECT_EQ(ActiveOf(dialog), next == first ? dialog : preview);
                }
                for (const HWND next : {controls.detail, controls.prim, controls.save, last}) {
                  TypeKey(VK_TAB, false, true);
                  EXPECT_TRUE(FocusComesTo(dialog, next)) << ClassOf(next).c_str();
                }
                // Enter in a field and Escape: no Save dialog, the dialog stays.
                SendTo(preview, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(controls.prim), TRUE);
                ASSERT_TRUE(FocusComesTo(dialog, controls.prim));
                TypeKey(VK_RETURN);
                TypeKey(VK_ESCAPE);
                Sleep(300);
                EXPECT_TRUE(IsWindowVisible(dialog) && IsWindowEnabled(dialog));
                EXPECT_EQ(FocusOf(dialog), controls.prim);
                // Space and Enter on the Save button.
                TypeKey(VK_TAB, false, true);
                ASSERT_TRUE(FocusComesTo(dialog, controls.save));
                for (const WPARAM key : {VK_SPACE, VK_RETURN}) {
                  TypeKey(key);
                  const HWND save = OwnedDialog(dialog, L"Save As");
                  ASSERT_NE(save, nullptr) << key;
                  EXPECT_FALSE(IsWindowEnabled(preview));
                  PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
                  EXPECT_TRUE(FocusComesTo(dialog, controls.save)) << key;
                  EXPECT_TRUE(IsWindowEnabled(preview));
                }
                TypeKey(VK_TAB, false, true);
                ASSERT_TRUE(FocusComesTo(dialog, last));
                TypeKey(VK_TAB);
                TypeKey(VK_TAB);
                TypeKey(VK_TAB);
                TypeKey(VK_TAB);
                ASSERT_TRUE(FocusComesTo(dialog, first));
                TypeKey(VK_RETURN);
              }).confirmed);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*generated));
}

// The fields: the prim's size typed, stepped by the Up key and typed again as three sides, and
// the detail stepped by a click on its arrows; the status measures the level shown for them, and
// the preview keeps them for the next call, as it keeps the view. Alt+F4 with the focus there
// closes the dialog.
TEST_F(PreviewOnDisplay, ItsFieldsSetThePrimAndTheDetailThatTheStatusMeasuresFor) {
  const TShownCoil shown{TCoilSettings{}, 0};
  TPreviewState state;  // as the user sets the module's
  state.level = TLevel::Medium;
  EXPECT_FALSE(Run([&](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 const TPreviewControlWindows controls(preview);
                 EXPECT_EQ(TextOf(controls.prim), L"1");
                 EXPECT_EQ(TextOf(controls.detail), L"1");
                 TypeKey('3', true);
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
                 SendTo(dialog, WM_NEXTDLGCTL,
                        reinterpret_cast<WPARAM>(GetNextDlgTabItem(dialog, first, TRUE)), TRUE);
                 TypeKey(VK_TAB);
                 TypeKey(VK_TAB);
                 ASSERT_TRUE(FocusComesTo(dialog, controls.prim));
                 TypeText(L"2");  // over the text, which the focus selected
                 state.prim = {2, 2, 2};
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 TypeKey(VK_UP);
                 EXPECT_TRUE(WaitFor([&] { return TextOf(controls.prim) == L"2.5"; }));
                 state.prim = {2.5, 2.5, 2.5};
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 SendTo(controls.prim, EM_SETSEL, 0, -1);
                 TypeText(L"0.5x0.5x2");
                 state.prim = {0.5, 0.5, 2};
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 // More is no size: it changes nothing, and gives way when the focus goes.
                 TypeText(L"x");
                 TypeKey(VK_TAB);
                 ASSERT_TRUE(FocusComesTo(dialog, controls.detail));
                 EXPECT_EQ(TextOf(controls.prim), L"0.5 x 0.5 x 2");
                 ClickUpperHalf(controls.detailArrows);
                 EXPECT_TRUE(WaitFor([&] { return TextOf(controls.detail) == L"1.5"; }));
                 state.volumeDetail = 1.5;
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 // Alt+F4 in the preview closes the dialog, as it does in the dialog.
                 ASSERT_EQ(ActiveOf(dialog), preview);
                 kCloseWays[1].close(FocusOf(dialog));
               }).confirmed);
  EXPECT_FALSE(Run([&](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 const TPreviewControlWindows controls(preview);
                 EXPECT_EQ(TextOf(controls.prim), L"0.5 x 0.5 x 2");
                 EXPECT_EQ(TextOf(controls.detail), L"1.5");
                 EXPECT_TRUE(ShowsStatus(preview, shown, state));
                 CloseByCloseBox(dialog);
               }).confirmed);
}

TEST_F(PreviewOnDisplay, EveryWayOfClosingTakesThePreviewAway) {
  std::vector<TWindowsUser::TActions> ways = {PressOk,
                                              [](HWND dialog) { PostKey(dialog, VK_RETURN); }};
  for (const TCloseWay& way : kCloseWays) ways.push_back(way.close);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    HWND preview = nullptr;
    Run([&](HWND dialog) {
      preview = PreviewOf(dialog);
      ways[i](dialog);
    });
    EXPECT_NE(preview, nullptr) << i;
    EXPECT_FALSE(IsWindow(preview)) << i;
    WNDCLASSEXW description = {};
    description.cbSize = sizeof description;
    EXPECT_FALSE(GetClassInfoExW(plugin_->Module(), kPreviewClass, &description)) << i;
  }
}

// Many frames, drawn while the thumbs move, change nothing that the dialog does: closed without
// OK, every byte of the record and the store stay; with OK, the record gets the generator's coil.
TEST_F(PreviewOnDisplay, ManyFramesChangeNothingTheDialogDoes) {
  const std::vector<unsigned char> before = Bytes(*record_);
  const auto storedBefore = StoredValues();
  const auto moveThumbs = [](HWND dialog) {
    const HWND preview = PreviewOf(dialog);
    for (const wchar_t* group : {L"Width", L"Z Position", L"Diameter"}) {
      const HWND box = FindWindowExW(dialog, nullptr, L"Button", group);
      // Each thumb there and back, the first one up first, the second down first, so that a
      // thumb at an end of its track comes back to it.
      for (int i = 0; i < 12; ++i) {
        const bool up = (i % 2 == 0) == (i < 6);
        PressKey(Child(box, TRACKBAR_CLASSW, i % 2), up ? VK_RIGHT : VK_LEFT);
        UpdateWindow(preview);  // a frame for each move
      }
    }
    PressKey(Child(dialog, TRACKBAR_CLASSW, 0), VK_RIGHT);
  };
  EXPECT_FALSE(Run([&](HWND dialog) {
                 moveThumbs(dialog);
                 CloseByCloseBox(dialog);
               }).confirmed);
  EXPECT_TRUE(Bytes(*record_) == before);
  EXPECT_EQ(StoredValues(), storedBefore);

  TCoilSettings expected;
  expected.TotalCoils = 5;
  const auto generated = Expected(expected, 0);
  EXPECT_TRUE(Run([&](HWND dialog) {
                moveThumbs(dialog);
                PressOk(dialog);
              }).confirmed);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*generated));
}

}  // namespace
}  // namespace coil
