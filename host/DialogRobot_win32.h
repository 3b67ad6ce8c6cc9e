// TDialogRobot: plays the user of a plug-in's dialog from a second thread, with window messages,
// while the host's thread sits in PluginExec. For the host's tests and its soak run.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

namespace coil {

class TDialogRobot {
 public:
  /// What the user does once the dialog is up; it gets the dialog's window.
  using TActions = std::function<void(HWND dialog)>;

  /// Waits on a second thread for a visible window captioned `caption` of thread `uiThread`, then
  /// performs `actions` on it. Should the dialog still be open `timeoutMs` after it appeared (or
  /// never appear), the robot closes it by its close box, so that a failing test cannot hang.
  TDialogRobot(DWORD uiThread, TActions actions, const wchar_t* caption = L"Coil Plug-in",
               DWORD timeoutMs = 10000);
  /// Stops waiting (the call that showed the dialog is over) and lets the robot's thread end.
  ~TDialogRobot();
  TDialogRobot(const TDialogRobot&) = delete;
  TDialogRobot& operator=(const TDialogRobot&) = delete;

  /// Whether the dialog appeared at all.
  bool SawDialog() const { return sawDialog_; }

 private:
  std::atomic<bool> sawDialog_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

/// The visible top-level window of `thread` captioned `caption`, or null.
HWND FindThreadWindow(DWORD thread, const wchar_t* caption);

/// The user's ways of ending the dialog.
void PressOk(HWND dialog);          // clicks the OK button
void CloseByCloseBox(HWND dialog);  // the caption's close box

/// A key pressed and released on `control`, as the keyboard would send it.
void PressKey(HWND control, WPARAM virtualKey);

/// The `index`th child (0 first) of `parent`, among all its descendants, of window class
/// `className`, in z order (the tab order of a dialog); null if there is none.
HWND FindControl(HWND parent, const wchar_t* className, int index = 0);

}  // namespace coil
