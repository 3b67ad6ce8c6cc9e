// TCoilPreviewWindow: the live preview beside the coil dialog on Windows. While the dialog's
// window is on screen, a window of its own, owned by the dialog, shows what TCoilPreview draws for
// the coil as the controls show it, and follows every change at once. It never takes activation
// or the keyboard focus; the mouse turns (drag), zooms (wheel) and resets (double-click) the view,
// and its toggles, or Ctrl with their digits, switch between the grid and the consumers' meshes.
// It keeps its place beside the dialog (PreviewPlace) while the dialog moves. Whatever fails in it
// (memory, GDI) takes the preview away and leaves the dialog as it is.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "toolkit/Form.h"
#include "ui/uCoilDlg.h"

namespace coil {

class TCoilPreviewWindow final : public TFormObserver {
 public:
  /// Follows `dialog` until destroyed; `dialog` outlives it.
  explicit TCoilPreviewWindow(TCoilDlg& dialog) noexcept;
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

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Shows the preview at `place`, or hides it for none.
  void MoveTo(const std::optional<TScreenRect>& place);

  TCoilDlg& dialog_;
  std::unique_ptr<TShown> shown_;
};

}  // namespace coil
