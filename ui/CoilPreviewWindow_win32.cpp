// The preview's window: placed beside the dialog, drawn into a bitmap of its own and copied to the
// screen in one piece. A change of a control only marks the picture for repainting, so changes
// that come faster than frames (a dragged thumb) merge into the next paint, which draws the latest
// state; each paint is one frame. The mouse wheel goes to the window with the focus, which the
// preview never has, so a message hook of the thread's own hands it the wheel over it.
#include "ui/CoilPreviewWindow_win32.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/GdiObject_win32.h"
#include "toolkit/WindowText_win32.h"
#include "ui/CoilDlgForm.h"
#include "ui/CoilPreview.h"

namespace coil {
namespace {

constexpr wchar_t kClassName[] = L"CoilPreview";
constexpr COLORREF kWarningColour = RGB(176, 0, 0);
constexpr COLORREF kMapFrameColour = RGB(128, 128, 128);

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

/// The window class, registered while the preview is shown (a DLL must not leave a class behind
/// that names its code).
class TWindowClass {
 public:
  explicit TWindowClass(WNDPROC procedure) {
    WNDCLASSEXW description = {};
    description.cbSize = sizeof description;
    description.style = CS_DBLCLKS;
    description.lpfnWndProc = procedure;
    description.hInstance = ToolkitModule();
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEALL));
    description.lpszClassName = kClassName;
    Check(RegisterClassExW(&description) != 0, "RegisterClassExW");
  }
  ~TWindowClass() { UnregisterClassW(kClassName, ToolkitModule()); }
  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;
};

/// A top-down 32-bit bitmap with a memory DC to draw into it.
class TBackBuffer {
 public:
  TBackBuffer(int width, int height) : width_(width), height_(height) {
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    dc_ = CreateCompatibleDC(nullptr);
    Check(dc_ != nullptr, "CreateCompatibleDC");
    bitmap_ = TGdiObject<HBITMAP>(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (!bitmap_.Get()) {
      DeleteDC(dc_);
      throw std::runtime_error("CreateDIBSection");
    }
    previous_ = SelectObject(dc_, bitmap_.Get());
  }
  ~TBackBuffer() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  TBackBuffer(const TBackBuffer&) = delete;
  TBackBuffer& operator=(const TBackBuffer&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Pixel (x, y) as blue, green, red and an unused byte.
  std::uint8_t* Pixel(int x, int y) const {
    return static_cast<std::uint8_t*>(bits_) + (static_cast<std::size_t>(y) * width_ + x) * 4;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  TGdiObject<HBITMAP> bitmap_;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

/// The window, destroyed with its owner.
class TWindow {
 public:
  TWindow() = default;
  ~TWindow() {
    if (window_) DestroyWindow(window_);
  }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  void Reset(HWND window) { window_ = window; }
  HWND Get() const { return window_; }
  /// The window went by itself (its owner was destroyed).
  void Forget() { window_ = nullptr; }

 private:
  HWND window_ = nullptr;
};

// The preview whose window gets the thread's wheel messages over it; one dialog runs at a time.
HWND wheelTarget = nullptr;

LRESULT CALLBACK WheelHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (code == HC_ACTION && wParam == PM_REMOVE && wheelTarget) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_MOUSEWHEEL) {
      const POINT at = {GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
      if (WindowFromPoint(at) == wheelTarget) message->hwnd = wheelTarget;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class THook {
 public:
  explicit THook(HWND target) {
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &WheelHook, nullptr, GetCurrentThreadId());
    Check(hook_ != nullptr, "SetWindowsHookExW");
    wheelTarget = target;
  }
  ~THook() {
    wheelTarget = nullptr;
    UnhookWindowsHookEx(hook_);
  }
  THook(const THook&) = delete;
  THook& operator=(const THook&) = delete;

 private:
  HHOOK hook_;
};

/// Beside the dialog's right edge, as high as it, or beside its left edge when the work area has
/// no room on the right.
RECT PlaceBeside(HWND dialog, int width) {
  RECT beside;
  GetWindowRect(dialog, &beside);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  LONG left = beside.right;
  if (left + width > area.right && beside.left - width >= area.left) left = beside.left - width;
  left = (std::max)(area.left, (std::min)(left, area.right - width));
  return {left, beside.top, left + width, beside.bottom};
}

TGdiObject<HFONT> CreateStatusFont(const TForm& form, int pixelsPerInch) {
  LOGFONTW description = {};
  description.lfHeight = form.ScaleToScreen(form.Font().Height, pixelsPerInch);
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = form.Font().Charset;
  form.Font().Name.copy(reinterpret_cast<char16_t*>(description.lfFaceName), LF_FACESIZE - 1);
  TGdiObject<HFONT> font(CreateFontIndirectW(&description));
  Check(font.Get() != nullptr, "CreateFontIndirectW");
  return font;
}

void Fill(const TBackBuffer& buffer, const TPixelRect& rect, COLORREF colour) {
  const RECT area = {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
  TGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  Check(brush.Get() != nullptr, "CreateSolidBrush");
  FillRect(buffer.Dc(), &area, brush.Get());
}

void CopyImage(const TImage& image, const TBackBuffer& buffer, const TPixelRect& rect) {
  const int width = (std::min)(image.width, rect.width);
  const int height = (std::min)(image.height, rect.height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* from = image.Pixel(x, y);
      std::uint8_t* to = buffer.Pixel(rect.left + x, rect.top + y);
      to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 0;
    }
  }
}

/// The sculpt map stretched over `rect`, each pixel a block of its own colour, in a thin frame.
void DrawMap(const TImage& map, const TBackBuffer& buffer, const TPixelRect& rect) {
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(map.width) * map.height * 4);
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      const std::uint8_t* from = map.Pixel(x, y);
      std::uint8_t* to = &bgra[(static_cast<std::size_t>(y) * map.width + x) * 4];
      to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 0;
    }
  }
  const BITMAPINFO info = TopDownBitmapInfo(map.width, map.height);
  SetStretchBltMode(buffer.Dc(), COLORONCOLOR);
  Check(StretchDIBits(buffer.Dc(), rect.left, rect.top, rect.width, rect.height, 0, 0, map.width,
                      map.height, bgra.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0,
        "StretchDIBits");
  const RECT frame = {rect.left - 1, rect.top - 1, rect.left + rect.width + 1,
                      rect.top + rect.height + 1};
  TGdiObject<HBRUSH> brush(CreateSolidBrush(kMapFrameColour));
  Check(brush.Get() != nullptr, "CreateSolidBrush");
  FrameRect(buffer.Dc(), &frame, brush.Get());
}

void DrawStatus(const std::vector<TStatusLine>& lines, HFONT font, const TBackBuffer& buffer,
                const TPixelRect& rect) {
  const HGDIOBJ previous = SelectObject(buffer.Dc(), font);
  SetBkMode(buffer.Dc(), TRANSPARENT);
  RECT area = {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
  for (const TStatusLine& line : lines) {
    SetTextColor(buffer.Dc(), line.warning ? kWarningColour : GetSysColor(COLOR_WINDOWTEXT));
    const int height = DrawTextW(buffer.Dc(), WideText(line.text), -1, &area,
                                 DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    area.top += height;
  }
  SelectObject(buffer.Dc(), previous);
}

}  // namespace

struct TCoilPreviewWindow::TShown {
  TShown(TForm& form, HWND dialog, WNDPROC procedure, TCoilPreviewWindow* self)
      : pixelsPerInch(ScreenPixelsPerInch()),
        windowClass(procedure),
        font(CreateStatusFont(form, pixelsPerInch)) {
    const RECT place = PlaceBeside(dialog, MulDiv(kPreviewDesignWidth, pixelsPerInch, 96));
    window.Reset(CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClassName, L"Coil preview",
                                 WS_POPUP | WS_BORDER, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, dialog,
                                 nullptr, ToolkitModule(), self));
    Check(window.Get() != nullptr, "CreateWindowExW");
    RECT client;
    GetClientRect(window.Get(), &client);
    buffer =
        std::make_unique<TBackBuffer>((std::max)(1L, client.right), (std::max)(1L, client.bottom));
    hook = std::make_unique<THook>(window.Get());
  }

  int pixelsPerInch;
  TCoilPreview preview;
  TWindowClass windowClass;
  TGdiObject<HFONT> font;
  std::unique_ptr<TBackBuffer> buffer;
  TWindow window;  // goes before the class and the buffer
  std::unique_ptr<THook> hook;
  bool dragging = false;
  POINT dragStart = {};
  TView dragView;
};

TCoilPreviewWindow::TCoilPreviewWindow(TCoilDlg& dialog) noexcept : dialog_(dialog) {
  dialog_.SetObserver(this);
}

TCoilPreviewWindow::~TCoilPreviewWindow() {
  if (dialog_.Observer() == this) dialog_.SetObserver(nullptr);
}

HWND TCoilPreviewWindow::Handle() const noexcept {
  return shown_ ? shown_->window.Get() : nullptr;
}

void TCoilPreviewWindow::FormShown(TForm& form, void* window) noexcept {
  try {
    shown_ = std::make_unique<TShown>(form, static_cast<HWND>(window), &WindowProc, this);
    ShowWindow(shown_->window.Get(), SW_SHOWNOACTIVATE);
  } catch (...) {
    shown_.reset();  // the dialog goes on without a preview
  }
}

void TCoilPreviewWindow::FormHiding(TForm&) noexcept {
  shown_.reset();
}

void TCoilPreviewWindow::ControlChanged(TControl&) noexcept {
  if (shown_) InvalidateRect(shown_->window.Get(), nullptr, FALSE);
}

LRESULT CALLBACK TCoilPreviewWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<TCoilPreviewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->shown_ && self->shown_->window.Get() == window) {
    try {
      return self->Handle(window, message, wParam, lParam);
    } catch (...) {
      // Nothing may unwind through the system's frames: the preview goes, the dialog stays.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->shown_.reset();
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TCoilPreviewWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TShown& shown = *shown_;
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
      SetCapture(window);
      shown.dragging = true;
      shown.dragStart = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      shown.dragView = PreviewView;
      return 0;
    case WM_MOUSEMOVE:
      if (shown.dragging) {
        PreviewView = Dragged(shown.dragView, GET_X_LPARAM(lParam) - shown.dragStart.x,
                              GET_Y_LPARAM(lParam) - shown.dragStart.y);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP: ReleaseCapture(); return 0;
    case WM_CAPTURECHANGED: shown.dragging = false; return 0;
    case WM_LBUTTONDBLCLK:
      PreviewView = TView{};
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_MOUSEWHEEL:
      PreviewView = Zoomed(PreviewView, GET_WHEEL_DELTA_WPARAM(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      try {
        Paint(dc);
      } catch (...) {
        EndPaint(window, &paint);
        throw;
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      // With its owner, the dialog: the window is gone, whatever else stays until FormHiding.
      shown.window.Forget();
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void TCoilPreviewWindow::Paint(HDC dc) {
  TShown& shown = *shown_;
  const TBackBuffer& buffer = *shown.buffer;
  const TPreviewLayout layout = PreviewLayout(buffer.Width(), buffer.Height(), shown.pixelsPerInch);
  const TShownCoil coil = ShownCoil(dialog_);
  if (shown.preview.IsStale(coil, PreviewView, layout.coil.width, layout.coil.height)) {
    const TPreviewFrame& frame =
        shown.preview.Draw(coil, PreviewView, layout.coil.width, layout.coil.height);
    Fill(buffer, {0, layout.coil.height, buffer.Width(), buffer.Height() - layout.coil.height},
         GetSysColor(COLOR_BTNFACE));
    CopyImage(frame.coil, buffer, layout.coil);
    DrawMap(frame.map, buffer, layout.map);
    DrawStatus(frame.status, shown.font.Get(), buffer, layout.status);
    GdiFlush();
  }
  Check(BitBlt(dc, 0, 0, buffer.Width(), buffer.Height(), buffer.Dc(), 0, 0, SRCCOPY) != 0,
        "BitBlt");
}

}  // namespace coil
