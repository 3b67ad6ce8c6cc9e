// TFormWindow: the native window of a form while it is shown, with a window for each of its
// controls. It turns what the windows report into the controls' user actions; an exception from
// one of them is kept, since it must not unwind through the system's frames, and ends the modal
// run.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/ControlWindows_win32.h"
#include "toolkit/Form.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/WindowClass_win32.h"
#include "toolkit/WindowProcedure_win32.h"

namespace coil {

/// The window class of every form's window, registered while one is open: what a tool that
/// watches the windows of a process knows a form by.
inline constexpr wchar_t kFormWindowClass[] = L"CoilForm";

/// The screen's pixels per inch: forms and their companions are scaled from a 96-dpi design by it.
int ScreenPixelsPerInch();

/// The font `font` with characters `pixelHeight` pixels high.
TGdiObject<HFONT> CreateScreenFont(const TFont& font, int pixelHeight);

/// The window class of forms, registered while this lives.
class TFormWindowClass {
 public:
  TFormWindowClass();

 private:
  TWindowClass class_;
};

class TFormWindow : public TControlPeer,
                    public TWindowProcedure<TFormWindow, TDefaultProcedure::Dialog> {
 public:
  /// Makes the window of `form`, hidden, owned by `owner` (may be null), with all its controls.
  TFormWindow(TForm& form, HWND owner);
  /// Tells the form's observer, detaches every peer and destroys the windows.
  ~TFormWindow() override;
  TFormWindow(const TFormWindow&) = delete;
  TFormWindow& operator=(const TFormWindow&) = delete;

  HWND Handle() const { return window_.get(); }
  /// Places the window as the form's Position says, shows it, gives the focus to the first
  /// control in the tab order and tells the form's observer.
  void Show();
  /// The first exception that escaped the handling of a message, if any.
  std::exception_ptr Failure() const { return failure_; }

  void StateChanged(TControl& control) override;

 private:
  friend TWindowProcedure;

  /// The answer to a message, or nothing to leave it to the default dialog procedure.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
  /// Keeps the failure and wakes the modal loop, which ends the run and rethrows it.
  void Failed(HWND window, std::exception_ptr failure) noexcept;
  void CreateControls(const TWinControl& parent, HWND parentWindow);
  TControlWindow* ControlWindow(HWND window) const;
  HBRUSH Background(HDC dc) const;
  /// The window's frame for the form's client size with these styles.
  SIZE FrameSize(DWORD style, DWORD exStyle) const;
  void MirrorSize();
  RECT WindowFrame() const;
  /// Tells the form's observer that the window moves to `frame`.
  void TellMoved(const RECT& frame);

  TForm& form_;
  HWND owner_;
  TNativeForm native_;
  TGdiObject<HFONT> font_;
  TMemoryDC measure_;
  TSelection measureFont_;
  TGdiObject<HBRUSH> ownBrush_;  // for a form colour that is no system colour
  HBRUSH brush_;
  std::vector<std::unique_ptr<TControlWindow>> controls_;  // go after the windows: they own glyphs
  TWindow window_;
  std::exception_ptr failure_;
};

}  // namespace coil
