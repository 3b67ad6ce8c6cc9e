// The mouse over the live preview: a drag turns the view, the wheel zooms it, a double-click
// brings back the first view. The wheel goes to the window with the focus, which the preview
// never has, so a message hook of the thread's own hands the preview the wheel over it.
#pragma once

#include <windows.h>

#include "toolkit/Handles_win32.h"
#include "ui/CoilPreview.h"

namespace coil {

/// The window class of the preview, which the wheel hook looks for under the cursor.
inline constexpr wchar_t kPreviewClassName[] = L"CoilPreview";

class TPreviewInput {
 public:
  /// Takes a mouse message of the preview's `window` and changes PreviewView by it; whether it
  /// was one of the mouse's (then the answer is 0).
  bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool dragging_ = false;
  POINT dragStart_ = {};
  TView dragView_;
};

/// While it lives, the calling thread's wheel messages go to the preview's window under the
/// cursor, if there is one of this thread.
THook WheelToPreview();

}  // namespace coil
