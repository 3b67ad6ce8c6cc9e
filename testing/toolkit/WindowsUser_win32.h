// For the tests of real dialogs and the soak run: an owner window standing for the host's form,
// and a user who works a dialog from a second thread with window messages while the test's thread
// sits in its modal loop.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace coil {

/// Where the user reports a fault of the dialog that it works (still open after the user's last
/// action, a message not answered). By default on standard error; a test program links
/// testing_windows_user_gtest, which makes each report a failure of the running test.
using TUserFaultReport = void (*)(const std::string& what);
/// Sends the reports to `report` (null: back to standard error).
void SetUserFaultReport(TUserFaultReport report);

/// A visible, active top-level window of the calling thread, destroyed with the object.
class TOwnerWindow {
 public:
  /// Places the window's frame at `bounds`, in screen coordinates.
  explicit TOwnerWindow(RECT bounds);
  ~TOwnerWindow();
  TOwnerWindow(const TOwnerWindow&) = delete;
  TOwnerWindow& operator=(const TOwnerWindow&) = delete;
  HWND Handle() const { return window_; }

 private:
  HWND window_;
};

class TWindowsUser {
 public:
  /// What the user does once the dialog is up; it gets the dialog's window.
  using TActions = std::function<void(HWND dialog)>;

  /// Waits on a second thread for a visible window of the calling thread captioned `caption`,
  /// then performs `actions` on it. A dialog still open a few seconds after the actions is closed
  /// by its close box and the fault is reported, so that no fault can hang the test.
  TWindowsUser(const wchar_t* caption, TActions actions);
  /// Waits for the user's thread to end.
  ~TWindowsUser();
  TWindowsUser(const TWindowsUser&) = delete;
  TWindowsUser& operator=(const TWindowsUser&) = delete;

  /// The dialog's window as the user found it; null if it never appeared. Valid after the
  /// destructor would no longer wait, that is once the modal run is over.
  HWND Dialog() const { return dialog_; }

 private:
  void Play(DWORD uiThread, const wchar_t* caption, const TActions& actions);

  std::atomic<bool> over_{false};
  std::atomic<HWND> dialog_{nullptr};
  std::thread thread_;
};

/// A message sent to `window`, reporting a fault if it is not answered within seconds.
LRESULT SendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
/// A key pressed and released, sent to `window` directly as the keyboard would deliver it.
void PressKey(HWND window, WPARAM virtualKey);
/// A key pressed and released, put in `window`'s message queue, so that the dialog manager of the
/// modal loop sees it first.
void PostKey(HWND window, WPARAM virtualKey);
/// A key pressed and released on the keyboard (SendInput), to the window with the focus of the
/// active window, with Ctrl held down if `control` and Shift if `shift`: what the keyboard's state
/// then says too.
void TypeKey(WPARAM virtualKey, bool control = false, bool shift = false);
/// `text` typed on the keyboard as TypeKey types: small letters, digits, points, hyphens and
/// spaces, the keys of each.
void TypeText(std::wstring_view text);

/// The `index`th child (0 first) of `parent` of window class `className`, in z order; null if
/// there is none.
HWND Child(HWND parent, const wchar_t* className, int index = 0);
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);
/// The window's frame relative to its parent's client area.
RECT BoundsInParent(HWND window);
/// The window's frame on the screen.
RECT Frame(HWND window);
/// The work area of a monitor, or of the monitor nearest to `window`.
RECT WorkAreaOf(HMONITOR monitor);
RECT WorkAreaOf(HWND window);
/// The window with the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window);
/// The active window of the thread of `window`.
HWND ActiveOf(HWND window);
/// Clicks the dialog's OK button.
void PressOk(HWND dialog);
/// Closes the dialog as its caption's close box does.
void CloseByCloseBox(HWND dialog);

/// One of the user's ways of closing a window without OK.
struct TCloseWay {
  const char* name;
  void (*close)(HWND dialog);
};
/// The close box (and the system menu's Close, the same command), Alt+F4 and a WM_CLOSE.
extern const TCloseWay kCloseWays[3];
/// Waits up to a few seconds for `condition`; whether it came true.
bool WaitFor(const std::function<bool()>& condition);

}  // namespace coil
