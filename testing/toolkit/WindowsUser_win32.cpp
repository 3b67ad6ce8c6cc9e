#include "testing/toolkit/WindowsUser_win32.h"

#include <cstdio>
#include <string>
#include <vector>

namespace coil {
namespace {

void PrintFault(const std::string& what) {
  std::fprintf(stderr, "windows user: %s\n", what.c_str());
}

TUserFaultReport faultReport = &PrintFault;

GUITHREADINFO GuiThreadOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

constexpr DWORD kAppearMs = 10000;  // for the dialog to come up
constexpr DWORD kLingerMs = 5000;   // for it to go away after the user's last action
constexpr UINT kAnswerMs = 5000;    // for a message to be answered
constexpr wchar_t kOwnerClass[] = L"CoilTestOwner";

struct TFindWindow {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM context) {
  auto* find = reinterpret_cast<TFindWindow*>(context);
  // Not GetWindowText: for a window of another thread it sends WM_GETTEXT and waits for that
  // thread, which may itself be waiting for this one to end.
  wchar_t caption[128];
  InternalGetWindowText(window, caption, 128);
  if (IsWindowVisible(window) && wcscmp(caption, find->caption) == 0) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

LPARAM KeyData(UINT scanRepeat, bool release) {
  return static_cast<LPARAM>(scanRepeat | (release ? 0xC0000000u : 0u));
}

}  // namespace

TOwnerWindow::TOwnerWindow(RECT bounds) {
  WNDCLASSEXW description = {};
  description.cbSize = sizeof description;
  description.lpfnWndProc = DefWindowProcW;
  description.hInstance = GetModuleHandleW(nullptr);
  description.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  description.lpszClassName = kOwnerClass;
  RegisterClassExW(&description);  // fails harmlessly when the class is there from before
  window_ = CreateWindowExW(0, kOwnerClass, L"Owner", WS_OVERLAPPEDWINDOW, bounds.left, bounds.top,
                            bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

void SetUserFaultReport(TUserFaultReport report) {
  faultReport = report ? report : &PrintFault;
}

TOwnerWindow::~TOwnerWindow() {
  DestroyWindow(window_);
}

TWindowsUser::TWindowsUser(const wchar_t* caption, TActions actions)
    : thread_([this, uiThread = GetCurrentThreadId(), caption, actions = std::move(actions)] {
        Play(uiThread, caption, actions);
      }) {}

TWindowsUser::~TWindowsUser() {
  over_ = true;
  thread_.join();
}

void TWindowsUser::Play(DWORD uiThread, const wchar_t* caption, const TActions& actions) {
  TFindWindow find = {caption, nullptr};
  const ULONGLONG start = GetTickCount64();
  while (!find.found) {
    if (over_ || GetTickCount64() - start > kAppearMs) return;  // it never came up
    Sleep(10);
    EnumThreadWindows(uiThread, MatchCaption, reinterpret_cast<LPARAM>(&find));
  }
  dialog_ = find.found;
  actions(find.found);
  const ULONGLONG acted = GetTickCount64();
  while (!over_ && IsWindow(find.found)) {
    if (GetTickCount64() - acted > kLingerMs) {
      faultReport("the dialog was still open after the user's last action");
      PostMessageW(find.found, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    }
    Sleep(10);
  }
}

LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result)) {
    faultReport("message " + std::to_string(message) + " was not answered");
  }
  return static_cast<LRESULT>(result);
}

void PressKey(HWND window, WPARAM virtualKey) {
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC) << 16;
  SendTo(window, WM_KEYDOWN, virtualKey, KeyData(scan | 1, false));
  SendTo(window, WM_KEYUP, virtualKey, KeyData(scan | 1, true));
}

void PostKey(HWND window, WPARAM virtualKey) {
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC) << 16;
  PostMessageW(window, WM_KEYDOWN, virtualKey, KeyData(scan | 1, false));
  PostMessageW(window, WM_KEYUP, virtualKey, KeyData(scan | 1, true));
}

void TypeKey(WPARAM virtualKey, bool control, bool shift) {
  std::vector<INPUT> inputs;
  const auto key = [&](WPARAM which, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(which);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(which), MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (control) key(VK_CONTROL, false);
  if (shift) key(VK_SHIFT, false);
  key(virtualKey, false);
  key(virtualKey, true);
  if (shift) key(VK_SHIFT, true);
  if (control) key(VK_CONTROL, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TypeText(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c >= L'a' && c <= L'z') {
      TypeKey(static_cast<WPARAM>(c - L'a' + 'A'));
    } else if ((c >= L'0' && c <= L'9') || c == L' ') {
      TypeKey(static_cast<WPARAM>(c));
    } else if (c == L'.') {
      TypeKey(VK_OEM_PERIOD);
    } else if (c == L'-') {
      TypeKey(VK_OEM_MINUS);
    } else {
      std::string what = "no key types ";
      what += static_cast<char>(c);
      faultReport(what);
    }
  }
}

HWND Child(HWND parent, const wchar_t* className, int index) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(child).c_str(), className) == 0 && index-- == 0) return child;
  }
  return nullptr;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring TextOf(HWND window) {
  std::vector<wchar_t> text(512);
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

RECT BoundsInParent(HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

RECT Frame(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  return frame;
}

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

RECT WorkAreaOf(HWND window) {
  return WorkAreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

HWND FocusOf(HWND window) {
  return GuiThreadOf(window).hwndFocus;
}

HWND ActiveOf(HWND window) {
  return GuiThreadOf(window).hwndActive;
}

void PressOk(HWND dialog) {
  if (const HWND ok = FindWindowExW(dialog, nullptr, L"Button", L"OK")) SendTo(ok, BM_CLICK);
}

void CloseByCloseBox(HWND dialog) {
  PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

const TCloseWay kCloseWays[3] = {
    {"CloseBox", CloseByCloseBox},
    {"AltF4",
     [](HWND dialog) { PostMessageW(dialog, WM_SYSKEYDOWN, VK_F4, 1 | KF_ALTDOWN << 16); }},
    {"CloseMessage", [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }},
};

bool WaitFor(const std::function<bool()>& condition) {
  const ULONGLONG start = GetTickCount64();
  while (!condition()) {
    if (GetTickCount64() - start > kAnswerMs) return false;
    Sleep(5);
  }
  return true;
}

}  // namespace coil
