// The mouse and the keyboard at the live preview: a drag turns the view, the wheel zooms it, a
// double-click brings back the first view; a click on a toggle, or Ctrl with a toggle's digit,
// switches what the picture shows, and Ctrl+S saves. The wheel and the keys go to the window with
// the focus, which is mostly the dialog's, so a message hook of the thread's own hands the preview
// the wheel over it, and Ctrl with a digit or S while its dialog or the preview is active; and
// where Tab or Shift+Tab would wrap round the controls of the one, it hands the preview the move
// across to the other's first or last. Every other key stays with the window that has the focus,
// and its dialog manager.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "toolkit/Handles_win32.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewState.h"

namespace coil {

/// The window class of the preview, which the wheel hook looks for under the cursor.
inline constexpr wchar_t kPreviewClassName[] = L"CoilPreview";

/// The level that Ctrl with key `virtualKey` shows: a digit's key, on the keyboard's row or its
/// numeric pad, for the toggle of that digit.
std::optional<TLevel> LevelOfKey(WPARAM virtualKey);
/// The key that saves with Ctrl.
inline constexpr WPARAM kSaveKey = 'S';

/// The first control that Tab reaches in the top-level window `root`, or with `last` the last;
/// null where there is none.
HWND EndTabStop(HWND root, bool last);

/// The message that the hook puts in the place of a Tab that would wrap round the controls of the
/// dialog or the preview: the preview moves the focus to the other's first control (wParam 0) or,
/// for Shift+Tab, its last (wParam 1).
inline constexpr UINT kTabAcross = WM_APP + 1;

class TPreviewInput {
 public:
  /// Changes `state`, which outlives it.
  explicit TPreviewInput(TPreviewState& state) : state_(state) {}

  /// Takes a mouse or key message of the preview's `window` and changes the state's view or level
  /// by it; whether it was one of the preview's (then the answer is 0). `levelAt` gives the level
  /// whose toggle holds a point of the client area.
  bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              const std::function<std::optional<TLevel>(int x, int y)>& levelAt);

 private:
  TPreviewState& state_;
  bool dragging_ = false;
  POINT dragStart_ = {};
  TView dragView_;
};

/// While it lives, the calling thread's wheel messages go to the preview's window under the
/// cursor; Ctrl with a level's digit or kSaveKey, to the preview that is the active window or
/// that the active window owns, if there is one of this thread; and a Tab that would wrap round
/// the controls of that preview or of its dialog, to the preview as kTabAcross.
THook InputToPreview();

}  // namespace coil
