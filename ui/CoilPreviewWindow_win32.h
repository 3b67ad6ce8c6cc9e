// TCoilPreviewWindow: the live preview beside the coil dialog on Windows. While the dialog's
// window is on screen, a window of its own, owned by the dialog, shows what TCoilPreview draws for
// the coil as the controls show it, and follows every change at once. The mouse turns (drag),
// zooms (wheel) and resets (double-click) the view, and its toggles, or Ctrl with their digits,
// switch between the grid and the consumers' meshes, without taking the activation or the focus.
// Its controls (TPreviewControls) set the prim's size and the viewer's detail, and save the coil
// (or Ctrl+S): they take the focus as any dialog's do, Tab going on from the dialog's last control
// to the preview's first and from its last back to the dialog's first, and the dialog manager
// working them. It keeps its place beside the dialog (PreviewPlace) while the dialog moves, and
// the view, what it shows, the prim, the detail and where it last saved in a TPreviewState of its
// owner's, for the next dialog. Whatever fails in it (memory, GDI) takes the preview away and
// leaves the dialog as it is.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "toolkit/Form.h"
#include "toolkit/WindowProcedure_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace coil {

class TCoilPreviewWindow final
    : public TFormObserver,
      public TWindowProcedure<TCoilPreviewWindow, TDefaultProcedure::Dialog> {
 public:
  /// Follows `dialog` until destroyed, showing and changing `state`; both outlive it.
  TCoilPreviewWindow(TCoilDlg& dialog, TPreviewState& state) noexcept;
  ~TCoilPreviewWindow() override;
  TCoilPreviewWindow(const TCoilPreviewWindow&) = delete;
  TCoilPreviewWindow& operator=(const TCoilPreviewWindow&) = delete;

  /// The preview's window while it is shown, else null.
  HWND Handle() const noexcept;

  void FormShown(TForm& form, void* window) noexcept override;
  void FormHiding(TForm& form) noexcept override;
  void FormMoved(TForm& form, const TScreenRect& frame) noexcept override;
  void ControlChanged(TControl& control) noexcept override;

 private:
  struct TShown;  // the window and what it draws with, while the dialog is on screen

  friend TWindowProcedure;

  /// The answer to a message of the window while it is shown, or nothing for the default.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
  /// The preview goes; the dialog stays.
  void Failed(HWND window, std::exception_ptr failure) noexcept;
  /// Shows the preview at `place`, or hides it for none.
  void MoveTo(const std::optional<TScreenRect>& place);
  /// Paints the frame, its controls placed first.
  void Paint(HWND window);
  /// Saves the coil as the user chooses in the Save dialog.
  void Save(HWND window);
  /// Moves the focus from the dialog or the preview, whichever has it, to the other's first
  /// control, or its last (`back`).
  void TabAcross(HWND window, bool back);

  TCoilDlg& dialog_;
  TPreviewState& state_;
  std::unique_ptr<TShown> shown_;
};

}  // namespace coil
