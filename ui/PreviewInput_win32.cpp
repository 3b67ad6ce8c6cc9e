#include "ui/PreviewInput_win32.h"

#include <windowsx.h>

#include <cwchar>

namespace coil {
namespace {

bool IsPreviewOfThisThread(HWND window) {
  wchar_t name[32];
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
         GetClassNameW(window, name, 32) && std::wcscmp(name, kPreviewClassName) == 0;
}

LRESULT CALLBACK WheelHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_MOUSEWHEEL) {
      const HWND under =
          WindowFromPoint({GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)});
      if (IsPreviewOfThisThread(under)) message->hwnd = under;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool TPreviewInput::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window);
      dragging_ = true;
      dragStart_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragView_ = PreviewView;
      return true;
    case WM_MOUSEMOVE:
      if (dragging_) {
        PreviewView = Dragged(dragView_, GET_X_LPARAM(lParam) - dragStart_.x,
                              GET_Y_LPARAM(lParam) - dragStart_.y);
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    case WM_LBUTTONUP: ReleaseCapture(); return true;
    case WM_CAPTURECHANGED: dragging_ = false; return true;
    case WM_LBUTTONDBLCLK:
      PreviewView = TView{};
      InvalidateRect(window, nullptr, FALSE);
      return true;
    case WM_MOUSEWHEEL:
      PreviewView = Zoomed(PreviewView, GET_WHEEL_DELTA_WPARAM(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return true;
    default: return false;
  }
}

THook WheelToPreview() {
  return THook(Checked(SetWindowsHookExW(WH_GETMESSAGE, &WheelHook, nullptr, GetCurrentThreadId()),
                       "SetWindowsHookExW"));
}

}  // namespace coil
