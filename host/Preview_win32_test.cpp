// The live preview beside the real Coil.plg's dialog: where it appears, that it never takes the
// activation or the focus, that its pixels are the core renderer's frame of what the controls
// show and follow them, its warning, the mouse, and that it changes nothing the dialog does.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "coil/CoilGenerator.h"
#include "host/PluginFixture_win32.h"
#include "render/CoilPicture.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/GdiObject_win32.h"
#include "ui/CoilPreview.h"

namespace coil {
namespace {

constexpr wchar_t kPreviewClass[] = L"CoilPreview";

/// The preview of `dialog`, which comes up right after it; null if none does.
HWND PreviewOf(HWND dialog) {
  HWND preview = nullptr;
  WaitFor([&] {
    preview = FindWindowW(kPreviewClass, nullptr);
    return preview && GetWindow(preview, GW_OWNER) == dialog && IsWindowVisible(preview);
  });
  return preview && GetWindow(preview, GW_OWNER) == dialog ? preview : nullptr;
}

TPreviewLayout LayoutOf(HWND preview) {
  RECT client;
  GetClientRect(preview, &client);
  return PreviewLayout(client.right, client.bottom, ScreenPixelsPerInch());
}

/// The pixels of `rect` of the window's client area as the screen shows them, red, green, blue.
TImage ReadBack(HWND window, const TPixelRect& rect) {
  const BITMAPINFO info = TopDownBitmapInfo(rect.width, rect.height);
  void* bits = nullptr;
  const HDC windowDc = GetDC(window);
  const HDC memory = CreateCompatibleDC(windowDc);
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, rect.width, rect.height, windowDc, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  TImage image(rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const auto* from = static_cast<const std::uint8_t*>(bits) + (y * rect.width + x) * 4;
      std::uint8_t* to = image.Pixel(x, y);
      to[0] = from[2], to[1] = from[1], to[2] = from[0];
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return image;
}

/// The core renderer's picture of the coil of `settings` on the grid of `sizeCode`.
TImage CoreFrame(TCoilSettings settings, std::int32_t sizeCode, const TView& view,
                 const TPixelRect& rect) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return RenderCoilPicture(record->CP, GridSizeForCode(sizeCode), view, rect.width, rect.height);
}

bool ShowsCoreFrame(HWND preview, const TCoilSettings& settings, const TView& view = TView{}) {
  const TPixelRect coil = LayoutOf(preview).coil;
  const TImage expected = CoreFrame(settings, 0, view, coil);
  return WaitFor([&] { return ReadBack(preview, coil).rgb == expected.rgb; });
}

/// Whether the status shows text in the warning colour: reddish pixels, whatever the font's
/// smoothing makes of them.
bool ShowsWarning(HWND preview) {
  const TImage status = ReadBack(preview, LayoutOf(preview).status);
  for (std::int32_t y = 0; y < status.height; ++y) {
    for (std::int32_t x = 0; x < status.width; ++x) {
      const std::uint8_t* p = status.Pixel(x, y);
      if (p[0] > 120 && p[1] < 80 && p[2] < 80) return true;
    }
  }
  return false;
}

/// The mouse as the user moves it: to the middle of the window, then `steps` as (dx, dy, flags).
struct TMouseStep {
  int dx, dy;
  DWORD flags;
};
void Mouse(HWND window, const std::vector<TMouseStep>& steps) {
  const RECT frame = Frame(window);
  SetCursorPos((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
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
                           MulDiv(kPreviewDesignWidth, ScreenPixelsPerInch(), 96));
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

TEST_F(PreviewOnDisplay, ShowsTheCoreRenderersFrameAndFollowsATrackBar) {
  EXPECT_FALSE(Run([](HWND dialog) {
                 const HWND preview = PreviewOf(dialog);
                 ASSERT_NE(preview, nullptr);
                 BackToTheFirstView(preview);
                 TCoilSettings shown;
                 EXPECT_TRUE(ShowsCoreFrame(preview, shown));
                 const TImage before = ReadBack(preview, LayoutOf(preview).coil);
                 const HWND widthTop = Child(Child(dialog, L"Button", 3), TRACKBAR_CLASSW, 0);
                 for (int i = 0; i < 10; ++i) PressKey(widthTop, VK_RIGHT);
                 shown.WidthTop = 30;
                 EXPECT_TRUE(ShowsCoreFrame(preview, shown));
                 EXPECT_NE(ReadBack(preview, LayoutOf(preview).coil).rgb, before.rgb);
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
                 EXPECT_TRUE(WaitFor([&] { return ShowsWarning(preview); }));
                 const HWND width = Child(dialog, L"Button", 3);
                 // Both widths 1: no overlap, and a tube that still has a surface (one of width
                 // 0 has none, which the preview warns of too).
                 for (int track = 0; track < 2; ++track) {
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_HOME);
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_RIGHT);
                 }
                 EXPECT_TRUE(WaitFor([&] { return !ShowsWarning(preview); }));
                 for (int track = 0; track < 2; ++track) {
                   PressKey(Child(width, TRACKBAR_CLASSW, track), VK_LEFT);
                 }
                 EXPECT_TRUE(WaitFor([&] { return ShowsWarning(preview); }));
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
