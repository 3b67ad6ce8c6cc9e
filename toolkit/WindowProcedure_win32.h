// TWindowProcedure: the one window procedure of the windows of the toolkit and of what is built on
// it. It finds the object behind a window, hands it the window's messages, keeps every C++
// exception from unwinding through the system's frames (which have no unwind data: it would end
// the process) and leaves what the object does not answer to the default procedure. A window of a
// class of our own takes Procedure as its class's procedure; a window of another class, a common
// control, is subclassed the way comctl32 provides.
#pragma once

#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <exception>
#include <optional>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/Handles_win32.h"

namespace coil {

/// What answers the messages that a window's object leaves: the default window procedure, or the
/// default dialog procedure, which gives a window what a dialog has (Tab between the controls,
/// the default button, the focus kept across activation).
enum class TDefaultProcedure { Window, Dialog };

/// The base of T, the object behind a window, which answers the window's messages with
///   std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
/// nothing leaving a message to the default procedure. Unless Handle is noexcept, T hears of what
/// escapes it with
///   void Failed(HWND window, std::exception_ptr failure) noexcept;
/// and from then on the window's messages go to the default procedure.
template <typename T, TDefaultProcedure kDefault = TDefaultProcedure::Window>
class TWindowProcedure {
 public:
  /// The procedure of T's window class. Each window of the class is made with its object's
  /// address as its creation parameter (CreateWindowExW's lpParam), which it keeps in its user
  /// data from WM_NCCREATE on; the messages before that one go to the default procedure.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    if (auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      if (const std::optional<LRESULT> answer =
              Answer(*self, window, message, wParam, lParam, &LetGo)) {
        return *answer;
      }
    }
    if constexpr (kDefault == TDefaultProcedure::Dialog) {
      return DefDlgProcW(window, message, wParam, lParam);
    } else {
      return DefWindowProcW(window, message, wParam, lParam);
    }
  }

 protected:
  /// Lets go of `window`, one of T's class: its messages go to the default procedure from now on.
  /// For an object that goes before its window.
  static void LetGo(HWND window) noexcept { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

  /// Subclasses `window`, of another class, for this object until the window goes or Unsubclass:
  /// its messages reach Handle, and those left go on to its class's procedure. Within a
  /// TCommonControlsScope.
  void Subclass(HWND window) {
    if (!Subclassing().set(window, &SubclassProcedure, 0,
                           reinterpret_cast<DWORD_PTR>(static_cast<T*>(this)))) {
      ThrowLastError("SetWindowSubclass");
    }
  }
  /// Ends the subclass of `window`, if it is still there: for an object that may go first.
  static void Unsubclass(HWND window) noexcept {
    Subclassing().remove(window, &SubclassProcedure, 0);
  }

 private:
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR object) noexcept {
    if (message == WM_NCDESTROY) {
      // The subclass goes before the window, as comctl32 requires.
      Unsubclass(window);
    } else if (const std::optional<LRESULT> answer = Answer(*reinterpret_cast<T*>(object), window,
                                                            message, wParam, lParam, &Unsubclass)) {
      return *answer;
    }
    return Subclassing().next(window, message, wParam, lParam);
  }

  /// The object's answer to a message, if it gives one. A failure cuts the window off from the
  /// object by `letGo` before the object hears of it.
  static std::optional<LRESULT> Answer(T& self, HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam, void (*letGo)(HWND) noexcept) noexcept {
    if constexpr (noexcept(self.Handle(message, wParam, lParam))) {
      return self.Handle(message, wParam, lParam);
    } else {
      try {
        return self.Handle(message, wParam, lParam);
      } catch (...) {
        letGo(window);
        self.Failed(window, std::current_exception());
        return std::nullopt;
      }
    }
  }
};

}  // namespace coil
