/*
 * Rewrites wheel and key messages as the thread takes them from its queue, so that they reach the
 * preview, and turns the preview's own messages into changes of view or level. The hook only
 * changes the MSG in place; the window it names then gets the message in the normal dispatch, and
 * TPreviewInput::Handle acts on it. A drag lives from the button press until the mouse capture is
 * lost, and each change of state invalidates the window so that it is painted again.
 */
#include "ui/PreviewInput_win32.h"

#include <windowsx.h>

#include <cwchar>

namespace coil {
namespace {

bool IsPreviewOfThisThread(HWND window) {
  wchar_t name[32];
  // The class name is compared too, since a thread can have other windows; a name cut to the
  // buffer's 31 characters is still too long to match.
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
         GetClassNameW(window, name, 32) && std::wcscmp(name, kPreviewClassName) == 0;
}

// The preview of this thread that goes with the top-level window `root`: `root` itself, or the
// preview that it owns; null if there is none.
HWND PreviewWith(HWND root) {
  if (IsPreviewOfThisThread(root)) return root;
  // With no parent given, this walks the top-level windows of every process, so a preview of
  // another thread can turn up and is passed over.
  for (HWND window = nullptr;
       (window = FindWindowExW(nullptr, window, kPreviewClassName, nullptr));) {
    if (GetWindow(window, GW_OWNER) == root && IsPreviewOfThisThread(window)) return window;
  }
  return nullptr;
}

// Whether Tab (or Shift+Tab, `back`) from the focus `focus` in the top-level window `root` would
// wrap round to root's first control (its last).
bool WrapsRound(HWND root, HWND focus, bool back) {
  // The dialog manager's search is circular: with five controls, Tab from the fifth gives the
  // first, which is a wrap, while Tab from the second gives the third, which is not.
  const HWND next = GetNextDlgTabItem(root, focus, back);
  return next && next == EndTabStop(root, back);
}

bool Held(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

LRESULT CALLBACK InputHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  // A message that is only peeked at stays in the queue and comes by again, so it is changed only
  // when it is removed.
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_MOUSEWHEEL) {
      // The wheel's position is in screen coordinates, as WindowFromPoint wants it.
      const HWND under =
          WindowFromPoint({GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)});
      // AltGr counts as Ctrl with Alt, so the test of Alt below leaves characters typed with it
      // alone.
      if (IsPreviewOfThisThread(under)) message->hwnd = under;
    } else if (message->message == WM_KEYDOWN && !Held(VK_MENU)) {
      const HWND root = GetAncestor(message->hwnd, GA_ROOT);
      const HWND preview = PreviewWith(root);
      const WPARAM key = message->wParam;
      if (preview && Held(VK_CONTROL) && (LevelOfKey(key) || key == kSaveKey)) {
        // Neither the dialog manager nor the focused control sees it: Ctrl with a digit or S
        // does nothing in them.
        message->hwnd = preview;
      } else if (preview && key == VK_TAB && !Held(VK_CONTROL) && IsWindowVisible(preview) &&
                 IsWindowEnabled(preview) && EndTabStop(preview, false)) {
        const bool back = Held(VK_SHIFT);
        const HWND focus = GetFocus();
        if (focus && GetAncestor(focus, GA_ROOT) == root && WrapsRound(root, focus, back)) {
          *message = {preview, kTabAcross, back, 0, message->time, message->pt};
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

HWND EndTabStop(HWND root, bool last) {
  // From no control, the dialog manager finds the first one only.
  const HWND first = GetNextDlgTabItem(root, nullptr, FALSE);
  // One step back from the first control wraps round to the last.
  return first && last ? GetNextDlgTabItem(root, first, TRUE) : first;
}

std::optional<TLevel> LevelOfKey(WPARAM virtualKey) {
  if (virtualKey >= '1' && virtualKey <= '9')
    return LevelOfDigit(static_cast<int>(virtualKey - '0'));
  if (virtualKey >= VK_NUMPAD1 && virtualKey <= VK_NUMPAD9) {
    return LevelOfDigit(static_cast<int>(virtualKey - VK_NUMPAD0));
  }
  return std::nullopt;
}

bool TPreviewInput::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           const std::function<std::optional<TLevel>(int x, int y)>& levelAt) {
  const auto showLevel = [this, window](TLevel level) {
    state_.level = level;
    InvalidateRect(window, nullptr, FALSE);
  };
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // Toggles are tried before the switch, so a press on one starts no drag and a double-click on
    // one keeps the view.
    if (const auto level = levelAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
      showLevel(*level);
      return true;
    }
  }
  if (message == WM_KEYDOWN) {
    const auto level = LevelOfKey(wParam);
    if (level) showLevel(*level);
    // S gives no level, so the caller is told that the key was not handled here.
    return level.has_value();
  }
  switch (message) {
    case WM_LBUTTONDOWN:
      // With the capture, moves outside the window still arrive during the drag.
      SetCapture(window);
      dragging_ = true;
      dragStart_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragView_ = state_.view;
      return true;
    case WM_MOUSEMOVE:
      if (dragging_) {
        // Reckoned from the view and point at the press, not from the last move: pressed at (100,
        // 50) and now at (130, 45), the offset is (30, -5) whatever came between.
        state_.view = Dragged(dragView_, GET_X_LPARAM(lParam) - dragStart_.x,
                              GET_Y_LPARAM(lParam) - dragStart_.y);
        InvalidateRect(window, nullptr, FALSE);
      }
      return true;
    // ReleaseCapture sends WM_CAPTURECHANGED, which ends the drag, just as when another window
    // takes the capture.
    case WM_LBUTTONUP: ReleaseCapture(); return true;
    case WM_CAPTURECHANGED: dragging_ = false; return true;
    case WM_LBUTTONDBLCLK:
      state_.view = TView{};
      InvalidateRect(window, nullptr, FALSE);
      return true;
    case WM_MOUSEWHEEL:
      state_.view = Zoomed(state_.view, GET_WHEEL_DELTA_WPARAM(wParam));
      InvalidateRect(window, nullptr, FALSE);
      return true;
    default: return false;
  }
}

THook InputToPreview() {
  return THook(Checked(SetWindowsHookExW(WH_GETMESSAGE, &InputHook, nullptr, GetCurrentThreadId()),
                       "SetWindowsHookExW"));
}

}  // namespace coil
