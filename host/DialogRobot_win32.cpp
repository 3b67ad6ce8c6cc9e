#include "host/DialogRobot_win32.h"

#include <chrono>
#include <vector>

namespace coil {
namespace {

struct TFindWindow {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM context) {
  auto* find = reinterpret_cast<TFindWindow*>(context);
  // Not GetWindowText: for a window of another thread it sends WM_GETTEXT, which waits for that
  // thread, and the host's thread may be waiting for this one.
  wchar_t text[128];
  InternalGetWindowText(window, text, 128);
  if (IsWindowVisible(window) && wcscmp(text, find->caption) == 0) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

struct TFindControl {
  const wchar_t* className;
  int remaining;
  HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM context) {
  auto* find = reinterpret_cast<TFindControl*>(context);
  wchar_t name[64];
  GetClassNameW(window, name, 64);
  if (_wcsicmp(name, find->className) == 0 && find->remaining-- == 0) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindThreadWindow(DWORD thread, const wchar_t* caption) {
  TFindWindow find{caption, nullptr};
  EnumThreadWindows(thread, MatchCaption, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

TDialogRobot::TDialogRobot(DWORD uiThread, TActions actions, const wchar_t* caption,
                           DWORD timeoutMs)
    : thread_([this, uiThread, actions = std::move(actions), caption, timeoutMs] {
        const ULONGLONG start = GetTickCount64();
        HWND dialog = nullptr;
        while (!(dialog = FindThreadWindow(uiThread, caption))) {
          if (stop_ || GetTickCount64() - start > timeoutMs) return;  // it never came up
          Sleep(10);
        }
        sawDialog_ = true;
        actions(dialog);
        const ULONGLONG shown = GetTickCount64();
        while (!stop_ && IsWindow(dialog) && IsWindowVisible(dialog)) {
          if (GetTickCount64() - shown > timeoutMs) {
            CloseByCloseBox(dialog);
            return;
          }
          Sleep(10);
        }
      }) {}

TDialogRobot::~TDialogRobot() {
  stop_ = true;
  thread_.join();
}

void PressOk(HWND dialog) {
  if (HWND ok = FindWindowExW(dialog, nullptr, L"Button", L"OK")) {
    SendMessageW(ok, BM_CLICK, 0, 0);
  }
}

void CloseByCloseBox(HWND dialog) {
  PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void PressKey(HWND control, WPARAM virtualKey) {
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
  SendMessageW(control, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  SendMessageW(control, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

HWND FindControl(HWND parent, const wchar_t* className, int index) {
  TFindControl find{className, index, nullptr};
  EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

}  // namespace coil
