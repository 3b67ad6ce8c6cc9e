// The native windows of a form's controls: one peer per control, which copies the control's state
// into a common control of the matching kind and turns the control's notifications into the
// control's user actions. The peers decide nothing: every rule is the control's.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/Control.h"
#include "toolkit/Form.h"

namespace coil {

/// What the native controls of one form window share.
struct TNativeForm {
  const TForm& form;
  int screenPixelsPerInch;
  HFONT font;
  /// A memory device context with `font` selected, in which captions are measured: cheaper than
  /// a window's device context, and there before the window.
  HDC measure;

  /// A design length in pixels of this screen.
  int Scale(int designPixels) const {
    return form.ScaleToScreen(designPixels, screenPixelsPerInch);
  }
};

class TControlWindow : public TControlPeer {
 public:
  ~TControlWindow() override;
  TControlWindow(const TControlWindow&) = delete;
  TControlWindow& operator=(const TControlWindow&) = delete;

  HWND Handle() const { return handle_; }
  /// Shows the control's state and attaches the peer to the control.
  void Attach();
  void StateChanged(TControl& control) override;

  /// The window reported `code` to its parent in a WM_COMMAND message.
  virtual void Command(WORD code);
  /// The window reported `code` to its parent in a WM_HSCROLL message.
  virtual void Scrolled(WORD code);

 protected:
  /// Makes the native window: `id` is its control ID, `style` what it adds to WS_CHILD and
  /// WS_VISIBLE.
  /// Makes the window at the control's bounds, `extraHeight` pixels higher (a drop-down list's
  /// window holds its open list).
  TControlWindow(TControl& control, const TNativeForm& form, HWND parent, int id,
                 const wchar_t* className, DWORD style, DWORD exStyle = 0, int extraHeight = 0);

  /// Copies every state of the control that the window shows.
  virtual void Mirror() = 0;
  void MirrorBounds(int width, int height);
  void MirrorBounds();
  void MirrorCaption();
  void MirrorEnabled();

  TControl& control_;
  const TNativeForm& form_;

 private:
  HWND handle_;
};

/// The peer of `control`, a child of `parent` with control ID `id`, which starts a group of the
/// keyboard's arrow keys when `startsGroup`; throws std::logic_error for a kind of control that
/// has no native counterpart here.
std::unique_ptr<TControlWindow> MakeControlWindow(TControl& control, const TNativeForm& form,
                                                  HWND parent, int id, bool startsGroup);

}  // namespace coil
