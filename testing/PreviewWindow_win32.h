// For the tests of the real module's live preview: its window found beside the dialog, its
// controls, the layout and the status that it shows for a coil, and its pixels read back from the
// screen.
#pragma once

#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Handles_win32.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewPainter_win32.h"

namespace coil {

inline constexpr wchar_t kPreviewClass[] = L"CoilPreview";

/// The preview's window of `dialog`, shown or hidden; null if there is none.
inline HWND PreviewWindowOf(HWND dialog) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, kPreviewClass, nullptr))) {
    if (GetWindow(window, GW_OWNER) == dialog) return window;
  }
  return nullptr;
}

/// The preview of `dialog`, which comes up right after it with its controls placed by its first
/// paint; null if none does.
inline HWND PreviewOf(HWND dialog) {
  HWND preview = nullptr;
  WaitFor([&] {
    preview = FindWindowW(kPreviewClass, nullptr);
    return preview && GetWindow(preview, GW_OWNER) == dialog && IsWindowVisible(preview) &&
           IsWindowVisible(Child(preview, L"Button"));
  });
  return preview && GetWindow(preview, GW_OWNER) == dialog ? preview : nullptr;
}

/// The preview's controls: the Save button, and each field with its label and arrows.
struct TPreviewControlWindows {
  explicit TPreviewControlWindows(HWND preview)
      : save(Child(preview, L"Button")),
        primLabel(Child(preview, L"Static", 0)),
        prim(Child(preview, L"Edit", 0)),
        primArrows(Child(preview, UPDOWN_CLASSW, 0)),
        detailLabel(Child(preview, L"Static", 1)),
        detail(Child(preview, L"Edit", 1)),
        detailArrows(Child(preview, UPDOWN_CLASSW, 1)) {}
  HWND save, primLabel, prim, primArrows, detailLabel, detail, detailArrows;
};

/// The status that the preview shows for `shown` with `state`, its figures and advice included.
inline std::vector<TStatusLine> StatusOf(const TShownCoil& shown, const TPreviewState& state) {
  TCoilPreview core(ScreenPixelsPerInch(), TCrossingWait::ForEachCoil, TFigureWork::Measured);
  return core.Status(shown, state);
}

/// The layout of the preview's client area when it shows `shown` with `state`, as the window lays
/// it out.
inline TPreviewLayout LayoutOf(HWND preview, const TShownCoil& shown, const TPreviewState& state) {
  RECT client;
  GetClientRect(preview, &client);
  return TPreviewPainter(TFont{}, 96, ScreenPixelsPerInch())
      .Layout(client.right, client.bottom, StatusOf(shown, state));
}
inline TPreviewLayout LayoutOf(HWND preview, const TShownCoil& shown, TLevel level = TLevel::Grid) {
  TPreviewState state;
  state.level = level;
  return LayoutOf(preview, shown, state);
}

/// The pixels of `rect` of the device context `dc`, red, green, blue.
inline TImage PixelsOf(HDC dc, const TPixelRect& rect) {
  const BITMAPINFO info = TopDownBitmapInfo(rect.width, rect.height);
  void* bits = nullptr;
  const TMemoryDC memory(CreateCompatibleDC(dc));
  const TGdiObject<HBITMAP> bitmap(
      CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const TSelection selected = Selected(memory.get(), bitmap.get());
  BitBlt(memory.get(), 0, 0, rect.width, rect.height, dc, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  TImage image(rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const auto* from = static_cast<const std::uint8_t*>(bits) + (y * rect.width + x) * 4;
      std::uint8_t* to = image.Pixel(x, y);
      to[0] = from[2], to[1] = from[1], to[2] = from[0];
    }
  }
  return image;
}

/// The pixels of `rect` of the window's client area as the screen shows them.
inline TImage ReadBack(HWND window, const TPixelRect& rect) {
  return PixelsOf(WindowDC(window).get(), rect);
}

/// The status of the preview's frame for `shown` with `state`, where it goes and its pixels, as the
/// preview's painter draws it for the window's client area once the searches have answered.
struct TStatusPicture {
  TPixelRect rect;
  TImage pixels;
};
inline TStatusPicture ExpectedStatus(HWND preview, const TShownCoil& shown,
                                     const TPreviewState& state) {
  RECT client;
  GetClientRect(preview, &client);
  TPreviewPainter painter(TFont{}, 96, ScreenPixelsPerInch());
  painter.Render(client.right, client.bottom, shown, state);
  WaitFor([&] { return !painter.AnswersPending(); });
  const TPixelRect rect = painter.Render(client.right, client.bottom, shown, state).status;
  const TMemoryDC dc(CreateCompatibleDC(nullptr));
  const BITMAPINFO info = TopDownBitmapInfo(client.right, client.bottom);
  void* bits = nullptr;
  const TGdiObject<HBITMAP> bitmap(
      CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const TSelection selected = Selected(dc.get(), bitmap.get());
  painter.Paint(dc.get());
  return {rect, PixelsOf(dc.get(), rect)};
}

/// Whether the preview's status shows, or comes to show within seconds, what it shows for `shown`
/// with `state`.
inline bool ShowsStatus(HWND preview, const TShownCoil& shown, const TPreviewState& state) {
  const TStatusPicture expected = ExpectedStatus(preview, shown, state);
  return WaitFor([&] { return ReadBack(preview, expected.rect).rgb == expected.pixels.rgb; });
}

struct TOwnedDialogSearch {
  HWND owner;
  const wchar_t* caption;
  HWND found;
};
inline BOOL CALLBACK MatchOwnedDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<TOwnedDialogSearch*>(context);
  if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window) &&
      ClassOf(window) == L"#32770" && (!search->caption || TextOf(window) == search->caption)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

/// A visible dialog window (a Save dialog, a message box) of the thread of `owner` that `owner`
/// owns, captioned `caption` (null: any), once it is open; null if none comes up within seconds.
inline HWND OwnedDialog(HWND owner, const wchar_t* caption = nullptr) {
  TOwnedDialogSearch search{owner, caption, nullptr};
  WaitFor([&] {
    EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), &MatchOwnedDialog,
                      reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

/// The texts of a message box's labels, one after another.
inline std::wstring BoxText(HWND box) {
  std::wstring text;
  for (int i = 0; const HWND label = Child(box, L"Static", i); ++i) text += TextOf(label);
  return text;
}

}  // namespace coil
