// The form's window is of a class of its own whose procedure falls back on the default dialog
// procedure, so that the dialog manager gives it what a dialog has: Tab between the controls, the
// default button, the focus kept across activation.
#include "toolkit/FormWindow_win32.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/RadioButton.h"
#include "toolkit/WindowText_win32.h"

namespace coil {
namespace {

// Below it are the IDs with a meaning to the dialog manager (IDOK, IDCANCEL...).
constexpr int kFirstControlId = 100;

bool IsSystemColor(TColor color) {
  return (color & 0xFF000000) != 0;
}

COLORREF ColorRef(TColor color) {
  return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

DWORD WindowStyle(const TForm& form) {
  DWORD style = WS_POPUP | WS_CAPTION;
  if (form.BorderIcons().SystemMenu) style |= WS_SYSMENU;
  if (form.BorderStyle() == TFormBorderStyle::bsSizeable) {
    style |= WS_THICKFRAME;
    if (form.BorderIcons().Minimize) style |= WS_MINIMIZEBOX;
    if (form.BorderIcons().Maximize) style |= WS_MAXIMIZEBOX;
  }
  return style;
}

DWORD WindowExStyle(const TForm& form) {
  return form.BorderStyle() == TFormBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

}  // namespace

TGdiObject<HFONT> CreateScreenFont(const TFont& font, int pixelHeight) {
  LOGFONTW description = {};
  description.lfHeight = pixelHeight;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = font.Charset;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  font.Name.copy(reinterpret_cast<char16_t*>(description.lfFaceName), LF_FACESIZE - 1);
  return TGdiObject<HFONT>(Checked(CreateFontIndirectW(&description), "CreateFontIndirectW"));
}

int ScreenPixelsPerInch() {
  return GetDeviceCaps(WindowDC(nullptr).get(), LOGPIXELSY);
}

TFormWindowClass::TFormWindowClass()
    : class_([] {
        WNDCLASSEXW description = {};
        description.style = CS_DBLCLKS;
        description.lpfnWndProc = &TFormWindow::Procedure;
        description.cbWndExtra = DLGWINDOWEXTRA;  // the default dialog procedure keeps its data
        description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        description.lpszClassName = kFormWindowClass;
        return description;
      }()) {}

TFormWindow::TFormWindow(TForm& form, HWND owner)
    : form_(form),
      owner_(owner),
      native_{form, ScreenPixelsPerInch(), nullptr, nullptr},
      font_(CreateScreenFont(form.Font(), native_.Scale(form.Font().Height))),
      measure_(Checked(CreateCompatibleDC(nullptr), "CreateCompatibleDC")),
      measureFont_(Selected(measure_.get(), font_.get())),
      ownBrush_(IsSystemColor(form.Color()) ? nullptr : CreateSolidBrush(form.Color())),
      brush_(ownBrush_ ? ownBrush_.get()
                       : GetSysColorBrush(static_cast<int>(form.Color() & 0xFF))) {
  native_.font = font_.get();
  native_.measure = measure_.get();
  // Made at its size: resizing a top-level window afterwards costs time under Wine.
  const SIZE size = FrameSize(WindowStyle(form), WindowExStyle(form));
  window_.reset(
      Checked(CreateWindowExW(WindowExStyle(form), kFormWindowClass, WideText(form.Caption()),
                              WindowStyle(form), CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy,
                              owner, nullptr, ToolkitModule(), this),
              "CreateWindowExW"));
  MirrorSize();
  CreateControls(form, window_.get());
  form.SetPeer(this);
}

TFormWindow::~TFormWindow() {
  if (TFormObserver* observer = form_.Observer()) observer->FormHiding(form_);
  if (form_.Peer() == this) form_.SetPeer(nullptr);
  // Nothing that the destruction reports reaches the controls any more.
  if (window_.get()) LetGo(window_.get());
}

void TFormWindow::CreateControls(const TWinControl& parent, HWND parentWindow) {
  // Each window goes below the ones before it, so that the z order is the tab order: first the
  // controls that take no focus, then the others by TabOrder. A new child window may already be
  // the last (it is under Wine): moving it there again would cost its messages.
  const auto add = [&](TControl& control, bool startsGroup) {
    const int id = kFirstControlId + static_cast<int>(controls_.size());
    controls_.push_back(MakeControlWindow(control, native_, parentWindow, id, startsGroup));
    const HWND window = controls_.back()->Handle();
    if (GetWindow(window, GW_HWNDNEXT)) {
      SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return window;
  };
  for (TControl* control : parent.Controls()) {
    if (!dynamic_cast<TWinControl*>(control)) add(*control, false);
  }
  // The arrow keys move within a run of radio buttons, which is one group.
  bool afterRadioButton = false;
  for (TWinControl* control : parent.TabOrderedControls()) {
    const bool isRadioButton = dynamic_cast<TRadioButton*>(control) != nullptr;
    const HWND window = add(*control, !(isRadioButton && afterRadioButton));
    afterRadioButton = isRadioButton;
    CreateControls(*control, window);
  }
}

void TFormWindow::Show() {
  const HWND window = window_.get();
  RECT frame;
  GetWindowRect(window, &frame);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  LONG left = native_.Scale(form_.Left());
  LONG top = native_.Scale(form_.Top());
  if (form_.Position() == TFormPosition::poOwnerFormCenter) {
    // Over the owner where the user sees it; without one, or with the owner minimised or hidden,
    // in the middle of the work area of the owner's monitor, or of the primary one.
    const bool ownerShown = owner_ && IsWindowVisible(owner_) && !IsIconic(owner_);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(owner_ ? MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY)
                           : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    RECT over = monitor.rcWork;
    if (ownerShown) GetWindowRect(owner_, &over);
    left = over.left + (over.right - over.left - width) / 2;
    top = over.top + (over.bottom - over.top - height) / 2;
    // Wholly on the owner's screen where it fits, else with its caption there.
    const RECT& area = monitor.rcWork;
    left = (std::max)(area.left, (std::min)(left, area.right - width));
    top = (std::max)(area.top, (std::min)(top, area.bottom - height));
  }
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOWNORMAL);
  if (const HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) {
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  }
  if (TFormObserver* observer = form_.Observer()) observer->FormShown(form_, window);
  // Painted whole at once, rather than window by window from the message loop: under Wine the
  // dialog appears the sooner.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TFormWindow::StateChanged(TControl&) {
  if (WindowText(window_.get()) != form_.Caption()) {
    SetWindowTextW(window_.get(), WideText(form_.Caption()));
  }
  MirrorSize();
}

SIZE TFormWindow::FrameSize(DWORD style, DWORD exStyle) const {
  RECT frame = {0, 0, native_.Scale(form_.ClientWidth()), native_.Scale(form_.ClientHeight())};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void TFormWindow::MirrorSize() {
  const HWND window = window_.get();
  const SIZE size = FrameSize(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                              static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  const RECT frame = WindowFrame();
  if (frame.right - frame.left == size.cx && frame.bottom - frame.top == size.cy) return;
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TFormWindow::WindowFrame() const {
  RECT frame = {};
  GetWindowRect(window_.get(), &frame);
  return frame;
}

void TFormWindow::TellMoved(const RECT& frame) {
  if (TFormObserver* observer = form_.Observer()) {
    observer->FormMoved(form_, {frame.left, frame.top, frame.right, frame.bottom});
  }
}

TControlWindow* TFormWindow::ControlWindow(HWND window) const {
  for (const auto& control : controls_) {
    if (control->Handle() == window) return control.get();
  }
  return nullptr;
}

HBRUSH TFormWindow::Background(HDC dc) const {
  SetTextColor(dc, ColorRef(form_.Font().Color));
  SetBkColor(dc, ColorRef(form_.Color()));
  return brush_;
}

std::optional<LRESULT> TFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam) {
        TControlWindow* control = ControlWindow(reinterpret_cast<HWND>(lParam));
        if (!control) return std::nullopt;
        control->Command(HIWORD(wParam));
        return 0;
      }
      // Enter or Escape, as the dialog manager reports them when no button stands for them.
      if (LOWORD(wParam) == IDOK) form_.UserPressEnter();
      if (LOWORD(wParam) == IDCANCEL) form_.UserPressEscape();
      return 0;
    case WM_HSCROLL:
      if (TControlWindow* control = ControlWindow(reinterpret_cast<HWND>(lParam))) {
        control->Scrolled(LOWORD(wParam));
        return 0;
      }
      return std::nullopt;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(Background(reinterpret_cast<HDC>(wParam)));
    case WM_MOVING:  // dragged by its caption: where it goes
      TellMoved(*reinterpret_cast<const RECT*>(lParam));
      return std::nullopt;
    case WM_WINDOWPOSCHANGED:
      if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) !=
          (SWP_NOMOVE | SWP_NOSIZE)) {
        TellMoved(WindowFrame());
      }
      return std::nullopt;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) TellMoved(WindowFrame());
      return std::nullopt;
    case WM_DISPLAYCHANGE: TellMoved(WindowFrame()); return std::nullopt;
    case WM_CLOSE:  // the close box, the system menu's Close, Alt+F4
      form_.UserClose();
      return 0;
    case WM_DESTROY:  // by someone else: the form cannot stay open without its window
      if (form_.ModalResult() == mrNone) form_.SetModalResult(mrCancel);
      return std::nullopt;
    default: return std::nullopt;
  }
}

void TFormWindow::Failed(HWND window, std::exception_ptr failure) noexcept {
  failure_ = failure;
  PostMessageW(window, WM_NULL, 0, 0);
}

}  // namespace coil
