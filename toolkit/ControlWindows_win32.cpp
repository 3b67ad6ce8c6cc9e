// One peer per kind of control. Every copy into a window first compares with what the window
// shows, and none of the messages used for it makes the window notify its parent (setting a track
// bar's position or a list's selection reports nothing), so that mirroring a state from within a
// notification cannot loop. Buttons are of the kinds that do not change their own check state:
// the control decides and the window shows it.
#include "toolkit/ControlWindows_win32.h"

#include <commctrl.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/ComboBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/Label.h"
#include "toolkit/OkGlyph_win32.h"
#include "toolkit/PixelScale.h"
#include "toolkit/RadioButton.h"
#include "toolkit/TrackBar.h"
#include "toolkit/WindowProcedure_win32.h"
#include "toolkit/WindowText_win32.h"

namespace coil {
namespace {

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(window, message, wParam, lParam);
}

class TLabelWindow final : public TControlWindow {
 public:
  TLabelWindow(TLabel& label, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TControlWindow(Sized(label, form), form, parent, id, L"STATIC",
                       group | SS_LEFTNOWORDWRAP | SS_NOPREFIX),
        label_(label) {}

 private:
  void Mirror() override {
    MirrorCaption();
    MirrorEnabled();
    if (!label_.AutoSize()) {
      MirrorBounds();
      return;
    }
    const SIZE text = MeasureCaption(label_, form_);
    Fit(label_, form_, text);
    // The window takes the measured size as is.
    MirrorBounds(text.cx, text.cy);
  }

  /// `label`, which an auto-sized label fits to its caption first, so that its window is made at
  /// its size.
  static TLabel& Sized(TLabel& label, const TNativeForm& form) {
    if (label.AutoSize()) Fit(label, form, MeasureCaption(label, form));
    return label;
  }

  /// Gives `label` the size of its caption, `text` on the screen: the control's bounds stay at
  /// design resolution.
  static void Fit(TLabel& label, const TNativeForm& form, SIZE text) {
    const int designPixelsPerInch = form.form.PixelsPerInch();
    label.SetBounds(label.Left(), label.Top(),
                    ScalePixels(text.cx, designPixelsPerInch, form.screenPixelsPerInch),
                    ScalePixels(text.cy, designPixelsPerInch, form.screenPixelsPerInch));
  }

  /// The caption's size in pixels of the screen.
  static SIZE MeasureCaption(const TLabel& label, const TNativeForm& form) {
    SIZE size = {};
    const std::u16string& caption = label.Caption();
    GetTextExtentPoint32W(form.measure, WideText(caption), static_cast<int>(caption.size()), &size);
    return size;
  }

  TLabel& label_;
};

class TTrackBarWindow final : public TControlWindow {
 public:
  TTrackBarWindow(TTrackBar& track, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TControlWindow(
            track, form, parent, id, TRACKBAR_CLASSW,
            group | WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH),
        track_(track) {
    Send(Handle(), TBM_SETLINESIZE, 0, TTrackBar::kLineSize);
    Send(Handle(), TBM_SETPAGESIZE, 0, TTrackBar::kPageSize);
  }

  void Scrolled(WORD) override {
    // Every request counts as a move, the closing TB_ENDTRACK included: the control's change
    // event fires on each user move, even one that leaves the position where it was.
    track_.UserMoveTo(static_cast<int>(Send(Handle(), TBM_GETPOS)));
  }

 private:
  void Mirror() override {
    MirrorBounds();
    MirrorEnabled();
    const HWND window = Handle();
    if (Send(window, TBM_GETRANGEMIN) != track_.Min()) {
      Send(window, TBM_SETRANGEMIN, FALSE, track_.Min());
    }
    if (Send(window, TBM_GETRANGEMAX) != track_.Max()) {
      Send(window, TBM_SETRANGEMAX, TRUE, track_.Max());
    }
    if (Send(window, TBM_GETPOS) != track_.Position()) {
      Send(window, TBM_SETPOS, TRUE, track_.Position());
    }
    if (frequency_ != track_.Frequency()) {
      frequency_ = track_.Frequency();
      Send(window, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_));
    }
    const int thumbLength = form_.Scale(track_.ThumbLength());
    if (Send(window, TBM_GETTHUMBLENGTH) != thumbLength) {
      Send(window, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumbLength));
    }
  }

  TTrackBar& track_;
  int frequency_ = 0;  // as last given to the window, which cannot tell it
};

class TComboBoxWindow final : public TControlWindow {
 public:
  TComboBoxWindow(TComboBox& list, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TControlWindow(list, form, parent, id, WC_COMBOBOXW,
                       group | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 0,
                       ListHeight(list, form)),
        list_(list) {}

  void Command(WORD code) override {
    if (code == CBN_SELCHANGE) list_.UserSelect(static_cast<int>(Send(Handle(), CB_GETCURSEL)));
  }

 private:
  void Mirror() override {
    const HWND window = Handle();
    MirrorEnabled();
    if (items_ != list_.Items()) {
      Send(window, CB_RESETCONTENT);
      for (const std::u16string& item : list_.Items()) {
        Send(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item)));
      }
      items_ = list_.Items();
    }
    if (Send(window, CB_GETCURSEL) != list_.ItemIndex()) {
      Send(window, CB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()));
    }
    // The list box of the open list takes its item height directly: not every system passes a
    // combo box's CB_SETITEMHEIGHT on to it when the list is not owner-drawn.
    const int itemHeight = form_.Scale(list_.ItemHeight());
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(window, &parts) && Send(parts.hwndList, LB_GETITEMHEIGHT) != itemHeight) {
      Send(parts.hwndList, LB_SETITEMHEIGHT, 0, itemHeight);
    }
    // The height of a drop-down list's window is that of its open list; the closed box takes its
    // height from that of its selection field, which is set so that the box has the control's
    // height. Systems differ in the frame they add to the field, so it is measured.
    const int height = form_.Scale(list_.Height());
    MirrorBounds(form_.Scale(list_.Width()), height + ListHeight(list_, form_));
    if (ClosedHeight() != height) {
      const int field = height - kFieldFrame;
      Send(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
      if (const int missing = height - ClosedHeight(); missing != 0) {
        Send(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + missing);
      }
    }
  }

  /// The height of the open list: every item and its frame.
  static int ListHeight(const TComboBox& list, const TNativeForm& form) {
    return static_cast<int>(list.Items().size()) * form.Scale(list.ItemHeight()) + 2;
  }

  int ClosedHeight() const {
    RECT shown;
    GetWindowRect(Handle(), &shown);
    return shown.bottom - shown.top;
  }

  static constexpr int kFieldFrame = 6;  // above and below the selection field, as Windows draws it

  TComboBox& list_;
  std::vector<std::u16string> items_;  // as last given to the window
};

// A button with a check mark, a check box or a radio button: it shows its control's checked
// state and reports a click.
template <typename TCheckable>
class TCheckableWindow : public TControlWindow {
 public:
  TCheckableWindow(TCheckable& control, const TNativeForm& form, HWND parent, int id, DWORD style)
      : TControlWindow(control, form, parent, id, WC_BUTTONW, style), control_(control) {}

  void Command(WORD code) override {
    if (code == BN_CLICKED) control_.UserClick();
  }

 protected:
  void Mirror() override {
    MirrorBounds();
    MirrorCaption();
    MirrorEnabled();
    const WPARAM check = control_.Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(Send(Handle(), BM_GETCHECK)) != check) {
      Send(Handle(), BM_SETCHECK, check);
    }
  }

  TCheckable& control_;
};

class TCheckBoxWindow final : public TCheckableWindow<TCheckBox> {
 public:
  TCheckBoxWindow(TCheckBox& box, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TCheckableWindow(box, form, parent, id, group | WS_TABSTOP | BS_CHECKBOX) {}
};

class TRadioButtonWindow final : public TCheckableWindow<TRadioButton> {
 public:
  TRadioButtonWindow(TRadioButton& button, const TNativeForm& form, HWND parent, int id,
                     DWORD group)
      : TCheckableWindow(button, form, parent, id, group | BS_RADIOBUTTON) {}

 private:
  void Mirror() override {
    TCheckableWindow::Mirror();
    // Tab reaches a group of radio buttons at its checked one; the arrow keys move within it. A
    // tab stop on an unchecked button would check it as the focus passes.
    const HWND window = Handle();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG tabStop = control_.Checked() ? WS_TABSTOP : 0;
    if ((style & WS_TABSTOP) != tabStop) {
      SetWindowLongW(window, GWL_STYLE, (style & ~WS_TABSTOP) | tabStop);
    }
  }
};

class TButtonWindow final : public TControlWindow {
 public:
  TButtonWindow(TButton& button, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TControlWindow(button, form, parent, id, WC_BUTTONW,
                       group | WS_TABSTOP | (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)),
        button_(button) {
    const auto* bitButton = dynamic_cast<const TBitBtn*>(&button);
    if (bitButton && bitButton->Kind() == TBitBtnKind::bkOK) {
      glyph_ = PaintOkGlyph(form.Scale(kGlyphSize), GetSysColor(COLOR_BTNFACE));
      Send(Handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph_.get()));
    }
  }

  void Command(WORD code) override {
    if (code == BN_CLICKED) button_.UserClick();
  }

 private:
  static constexpr int kGlyphSize = 16;

  void Mirror() override {
    MirrorBounds();
    MirrorCaption();
    MirrorEnabled();
    // The dialog manager draws the default button and sends it Enter.
    if (button_.Default() && !isDefault_) {
      Send(GetAncestor(Handle(), GA_ROOT), DM_SETDEFID,
           static_cast<WPARAM>(GetDlgCtrlID(Handle())));
    }
    isDefault_ = button_.Default();
  }

  TButton& button_;
  TGdiObject<HBITMAP> glyph_;  // outlives the window: the form's windows go first
  bool isDefault_ = false;
};

class TGroupBoxWindow final : public TControlWindow, public TWindowProcedure<TGroupBoxWindow> {
 public:
  TGroupBoxWindow(TGroupBox& box, const TNativeForm& form, HWND parent, int id, DWORD group)
      : TControlWindow(box, form, parent, id, WC_BUTTONW, group | BS_GROUPBOX,
                       WS_EX_CONTROLPARENT) {
    // A button keeps what its children report to itself; the form has to hear it.
    Subclass(Handle());
  }
  // Where the peer goes before its window (a failure while the form's windows are made), the
  // window must reach it no more.
  ~TGroupBoxWindow() override { Unsubclass(Handle()); }

  using TControlWindow::Handle;

 private:
  friend TWindowProcedure;

  void Mirror() override {
    MirrorBounds();
    MirrorCaption();
    MirrorEnabled();
  }

  /// Passes the children's notifications and colour requests on to the parent. Only system calls:
  /// nothing here can throw.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORSTATIC: return SendMessageW(GetParent(Handle()), message, wParam, lParam);
      default: return std::nullopt;
    }
  }
};

}  // namespace

TControlWindow::TControlWindow(TControl& control, const TNativeForm& form, HWND parent, int id,
                               const wchar_t* className, DWORD style, DWORD exStyle,
                               int extraHeight)
    : control_(control),
      form_(form),
      // Made with its caption and bounds, so that mirroring them afterwards has nothing to do:
      // each change of a window costs time under Wine, and the dialog opens the faster.
      handle_(CreateWindowExW(
          exStyle, className, WideText(control.Caption()), WS_CHILD | WS_VISIBLE | style,
          form.Scale(control.Left()), form.Scale(control.Top()), form.Scale(control.Width()),
          form.Scale(control.Height()) + extraHeight, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr)) {
  if (!handle_) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateWindowExW");
  }
  Send(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
}

TControlWindow::~TControlWindow() {
  if (control_.Peer() == this) control_.SetPeer(nullptr);
}

void TControlWindow::Attach() {
  Mirror();
  control_.SetPeer(this);
}

void TControlWindow::StateChanged(TControl&) {
  Mirror();
}

void TControlWindow::Command(WORD) {}

void TControlWindow::Scrolled(WORD) {}

void TControlWindow::MirrorBounds(int width, int height) {
  const int left = form_.Scale(control_.Left()), top = form_.Scale(control_.Top());
  // Moving a window to where it is still costs its messages.
  RECT bounds;
  GetWindowRect(handle_, &bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&bounds), 2);
  if (bounds.left == left && bounds.top == top && bounds.right - bounds.left == width &&
      bounds.bottom - bounds.top == height) {
    return;
  }
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlWindow::MirrorBounds() {
  MirrorBounds(form_.Scale(control_.Width()), form_.Scale(control_.Height()));
}

void TControlWindow::MirrorCaption() {
  if (WindowText(handle_) != control_.Caption())
    SetWindowTextW(handle_, WideText(control_.Caption()));
}

void TControlWindow::MirrorEnabled() {
  if ((IsWindowEnabled(handle_) != FALSE) != control_.Enabled()) {
    EnableWindow(handle_, control_.Enabled());
  }
}

std::unique_ptr<TControlWindow> MakeControlWindow(TControl& control, const TNativeForm& form,
                                                  HWND parent, int id, bool startsGroup) {
  const DWORD group = startsGroup ? WS_GROUP : 0;
  std::unique_ptr<TControlWindow> window;
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    window = std::make_unique<TLabelWindow>(*label, form, parent, id, group);
  } else if (auto* track = dynamic_cast<TTrackBar*>(&control)) {
    window = std::make_unique<TTrackBarWindow>(*track, form, parent, id, group);
  } else if (auto* list = dynamic_cast<TComboBox*>(&control)) {
    window = std::make_unique<TComboBoxWindow>(*list, form, parent, id, group);
  } else if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
    window = std::make_unique<TCheckBoxWindow>(*box, form, parent, id, group);
  } else if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
    window = std::make_unique<TRadioButtonWindow>(*radio, form, parent, id, group);
  } else if (auto* button = dynamic_cast<TButton*>(&control)) {
    window = std::make_unique<TButtonWindow>(*button, form, parent, id, group);
  } else if (auto* groupBox = dynamic_cast<TGroupBox*>(&control)) {
    window = std::make_unique<TGroupBoxWindow>(*groupBox, form, parent, id, group);
  } else {
    throw std::logic_error("MakeControlWindow: no native window for this kind of control");
  }
  window->Attach();
  return window;
}

}  // namespace coil
