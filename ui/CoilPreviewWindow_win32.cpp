// The preview's window: placed by the dialog's frame, painted by TPreviewPainter, worked by the
// mouse and Ctrl with a digit through TPreviewInput, and holding its controls (TPreviewControls),
// which its layout places. A change of a control only marks the picture for repainting, so that
// changes that come faster than frames (a dragged thumb) merge into the next paint, which draws the
// latest state; each paint is one frame. Its class falls back on the default dialog procedure, so
// that the dialog manager gives its controls what a dialog's have: Tab between them, Enter and
// Escape as commands, the focus kept across activation.
#include "ui/CoilPreviewWindow_win32.h"

#include <windowsx.h>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/WindowClass_win32.h"
#include "toolkit/WindowText_win32.h"
#include "ui/CoilDlgForm.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewControls_win32.h"
#include "ui/PreviewInput_win32.h"
#include "ui/PreviewPainter_win32.h"
#include "ui/PreviewPlacement.h"
#include "ui/PreviewSaving_win32.h"

namespace coil {
namespace {

WNDCLASSEXW ClassDescription() {
  WNDCLASSEXW description = {};
  description.style = CS_DBLCLKS;
  description.lpfnWndProc = &TCoilPreviewWindow::Procedure;
  description.cbWndExtra = DLGWINDOWEXTRA;  // the default dialog procedure keeps its data
  description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEALL));
  description.lpszClassName = kPreviewClassName;
  return description;
}

TScreenRect FrameOf(HWND window) {
  RECT frame = {};
  GetWindowRect(window, &frame);
  return {frame.left, frame.top, frame.right, frame.bottom};
}

/// Where the preview goes beside the dialog's frame on its monitor; none where there is no room.
std::optional<TScreenRect> PlaceBeside(const TScreenRect& frame, int pixelsPerInch) {
  const RECT at = {frame.left, frame.top, frame.right, frame.bottom};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&at, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  return PreviewPlace(frame, {area.left, area.top, area.right, area.bottom}, pixelsPerInch);
}

// How often a status that waits for the search of crossings looks for its answer, in ms.
constexpr UINT_PTR kCrossingsTimer = 1;
constexpr UINT kCrossingsPoll = 10;

/// A paint of the window's invalid part, ended on every path.
struct TPaint {
  explicit TPaint(HWND painted) : window(painted), dc(BeginPaint(painted, &paint)) {}
  ~TPaint() { EndPaint(window, &paint); }
  TPaint(const TPaint&) = delete;
  TPaint& operator=(const TPaint&) = delete;
  HWND window;
  PAINTSTRUCT paint;
  HDC dc;
};

}  // namespace

struct TCoilPreviewWindow::TShown {
  /// The window is made hidden at `place` (a top-level window moved afterwards costs time).
  TShown(const TForm& form, HWND dialog, const TScreenRect& place, int screenPixelsPerInch,
         TCoilPreviewWindow* self, TPreviewState& state)
      : pixelsPerInch(screenPixelsPerInch),
        windowClass(ClassDescription()),
        painter(form.Font(), form.PixelsPerInch(), pixelsPerInch),
        input(state),
        // A holder of controls: the modal loop passes its messages to its dialog manager.
        window(Checked(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kPreviewClassName,
                                       L"Coil preview", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN,
                                       place.left, place.top, place.Width(), place.Height(), dialog,
                                       nullptr, ToolkitModule(), self),
                       "CreateWindowExW")),
        controls(window.get(), painter.Font(), state),
        hook(InputToPreview()) {
    // Enter in a field is a command of no button's: the Save button is pressed by Enter only
    // while it has the focus.
    SendMessageW(window.get(), DM_SETDEFID, IDOK, 0);
  }

  int pixelsPerInch;
  TWindowClass windowClass;
  TPreviewPainter painter;
  TPreviewInput input;
  TWindow window;  // goes before the class and the painter's font
  TPreviewControls controls;
  THook hook;
};

TCoilPreviewWindow::TCoilPreviewWindow(TCoilDlg& dialog, TPreviewState& state) noexcept
    : dialog_(dialog), state_(state) {
  dialog_.SetObserver(this);
}

TCoilPreviewWindow::~TCoilPreviewWindow() {
  if (dialog_.Observer() == this) dialog_.SetObserver(nullptr);
  shown_.reset();  // its window's last messages find no preview
}

HWND TCoilPreviewWindow::Handle() const noexcept {
  return shown_ ? shown_->window.get() : nullptr;
}

void TCoilPreviewWindow::FormShown(TForm& form, void* window) noexcept {
  try {
    const auto dialog = static_cast<HWND>(window);
    const TScreenRect frame = FrameOf(dialog);
    const int pixelsPerInch = ScreenPixelsPerInch();
    const std::optional<TScreenRect> place = PlaceBeside(frame, pixelsPerInch);
    // The messages of the window's making find no preview shown yet.
    shown_.reset();
    shown_ = std::make_unique<TShown>(
        form, dialog,
        place.value_or(TScreenRect{frame.right, frame.top, frame.right + 1, frame.top + 1}),
        pixelsPerInch, this, state_);
    MoveTo(place);
    if (place) {
      // The first frame is drawn while the dialog paints its controls.
      RECT client;
      GetClientRect(shown_->window.get(), &client);
      shown_->painter.Prepare(client.right, client.bottom, ShownCoil(dialog_), state_);
    }
  } catch (...) {
    shown_.reset();  // the dialog goes on without a preview
  }
}

void TCoilPreviewWindow::FormHiding(TForm&) noexcept {
  shown_.reset();
}

void TCoilPreviewWindow::FormMoved(TForm&, const TScreenRect& frame) noexcept {
  if (shown_ && shown_->window) MoveTo(PlaceBeside(frame, shown_->pixelsPerInch));
}

void TCoilPreviewWindow::ControlChanged(TControl&) noexcept {
  if (shown_) InvalidateRect(shown_->window.get(), nullptr, FALSE);
}

void TCoilPreviewWindow::MoveTo(const std::optional<TScreenRect>& place) {
  const HWND window = shown_->window.get();
  if (!place) {
    ShowWindow(window, SW_HIDE);
    return;
  }
  SetWindowPos(window, nullptr, place->left, place->top, place->Width(), place->Height(),
               SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
}

void TCoilPreviewWindow::Failed(HWND, std::exception_ptr) noexcept {
  shown_.reset();
}

void TCoilPreviewWindow::Paint(HWND window) {
  TShown& shown = *shown_;
  RECT client;
  GetClientRect(window, &client);
  // The controls move before the paint begins, so that what they uncover is painted with it.
  shown.controls.Place(
      shown.painter.Render(client.right, client.bottom, ShownCoil(dialog_), state_));
  {
    const TPaint paint(window);
    shown.painter.Paint(paint.dc);
  }
  // The status waits for the searches: looked at again until it has their answers.
  if (shown.painter.AnswersPending()) SetTimer(window, kCrossingsTimer, kCrossingsPoll, nullptr);
}

void TCoilPreviewWindow::Save(HWND window) {
  SaveFromPreview(GetWindow(window, GW_OWNER), window, ShownCoil(dialog_), state_);
}

void TCoilPreviewWindow::TabAcross(HWND window, bool back) {
  const HWND focus = GetFocus();
  const HWND to =
      focus && GetAncestor(focus, GA_ROOT) == window ? GetWindow(window, GW_OWNER) : window;
  if (const HWND control = EndTabStop(to, back)) {
    SendMessageW(to, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  }
}

std::optional<LRESULT> TCoilPreviewWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Neither while the window is made nor after it went.
  if (!shown_ || !shown_->window) return std::nullopt;
  TShown& shown = *shown_;
  const HWND window = shown.window.get();
  const auto levelAt = [&shown](int x, int y) { return shown.painter.LevelAt(x, y); };
  if (message == WM_KEYDOWN && wParam == kSaveKey) {
    Save(window);
    return 0;
  }
  if (shown.input.Handle(window, message, wParam, lParam, levelAt)) return 0;
  if (const std::optional<LRESULT> answer = shown.controls.Handle(message, wParam, lParam)) {
    return answer;
  }
  switch (message) {
    case WM_MOUSEACTIVATE: {
      // A click on the picture leaves the activation where it is; one on a control takes it, as
      // the control takes the focus.
      const DWORD at = GetMessagePos();
      POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
      ScreenToClient(window, &point);
      const HWND under = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
      return under && under != window ? MA_ACTIVATE : MA_NOACTIVATE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kSaveButtonId && HIWORD(wParam) == BN_CLICKED) {
        Save(window);
      } else if (LOWORD(wParam) == IDOK) {  // Enter, where no button has taken it
        if (GetFocus() == shown.controls.SaveButton()) {
          Save(window);
        } else {
          shown.controls.Entered(GetFocus());
        }
      }
      return 0;  // Escape (IDCANCEL) does nothing, as in the dialog
    case kTabAcross: TabAcross(window, wParam != 0); return 0;
    case WM_CLOSE:  // Alt+F4 while the preview is active: the dialog's
      SendMessageW(GetWindow(window, GW_OWNER), WM_CLOSE, 0, 0);
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: Paint(window); return 0;
    case WM_TIMER:
      if (wParam == kCrossingsTimer && !shown.painter.AnswersPending()) {
        KillTimer(window, kCrossingsTimer);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_DESTROY:
      // With its owner, the dialog: the window is gone, whatever else stays until FormHiding.
      (void)shown.window.release();
      return 0;
    default: return std::nullopt;
  }
}

}  // namespace coil
