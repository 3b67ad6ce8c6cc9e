// The modal run of a form on Windows: the form's window with the common controls of version 6,
// the thread's other windows disabled, and a message loop of the thread's own that passes the
// keyboard to the dialog manager: the form's, or that of a window that the form owns and that
// holds controls of its own (a companion such as the coil dialog's preview). Each part undoes
// itself on every way out, an exception included, in the order that gives the owner the activation
// back: the other windows are enabled again before the form's window goes away.
#include <windows.h>

#include <exception>
#include <system_error>
#include <vector>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/Form.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/Platform_win32.h"

namespace coil {
namespace {

/// Disables the visible, enabled top-level windows of this thread but `dialog`, so that only the
/// dialog takes input, and enables them again at the end of its life.
class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(HWND dialog) : dialog_(dialog) {
    EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(this));
  }
  ~TOtherWindowsDisabled() {
    for (const HWND window : disabled_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK DisableOne(HWND window, LPARAM context) noexcept {
    auto* self = reinterpret_cast<TOtherWindowsDisabled*>(context);
    if (window == self->dialog_ || !IsWindowVisible(window) || !IsWindowEnabled(window)) {
      return TRUE;
    }
    try {
      self->disabled_.push_back(window);
    } catch (...) {
      return FALSE;  // out of memory: the windows listed so far are the ones disabled
    }
    EnableWindow(window, FALSE);
    return TRUE;
  }

  HWND dialog_;
  std::vector<HWND> disabled_;
};

/// The window whose dialog manager takes `message`: the top-level window of its window if that is
/// one that `form` owns and that holds controls (WS_EX_CONTROLPARENT), else `form`, whose dialog
/// manager leaves the messages of other windows to the loop.
HWND DialogOf(HWND form, const MSG& message) {
  const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root && root != form && GetWindow(root, GW_OWNER) == form &&
      (GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
    return root;
  }
  return form;
}

/// Dispatches the thread's messages until the form has a modal result or a message's handling
/// failed. A WM_QUIT ends the run with mrCancel and is posted again for the caller's loop.
void RunMessageLoop(TForm& form, const TFormWindow& window) {
  while (form.ModalResult() == mrNone && !window.Failure()) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                              "GetMessageW");
    }
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      form.SetModalResult(mrCancel);
      return;
    }
    if (!IsDialogMessageW(DialogOf(window.Handle(), message), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

class TWin32ModalDriver final : public TModalDriver {
 public:
  void Run(TForm& form) override {
    std::exception_ptr failure;
    {
      const HWND owner = GetActiveWindow();
      const TCommonControlsScope commonControls;
      const TFormWindowClass windowClass;
      TFormWindow window(form, owner);
      const TOtherWindowsDisabled disabled(window.Handle());
      window.Show();
      RunMessageLoop(form, window);
      failure = window.Failure();
    }
    if (failure) std::rethrow_exception(failure);
  }
};

}  // namespace

TModalDriver& Win32ModalDriver() {
  static TWin32ModalDriver driver;
  return driver;
}

}  // namespace coil
