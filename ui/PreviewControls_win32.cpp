// The up-down controls keep a position of their own, which nothing reads: each step they report is
// taken from the value in force and the position change refused, so that the arrows never reach
// an end of a range of theirs.
#include "ui/PreviewControls_win32.h"

#include <commctrl.h>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/WindowText_win32.h"
#include "ui/PreviewSettings.h"

namespace coil {
namespace {

// Text colour of a field whose text does not parse, applied when the edit asks for its colours.
constexpr COLORREF kRefusedColour = RGB(176, 0, 0);
// The most characters that a field takes: more than any size typed by hand.
constexpr WPARAM kFieldLength = 40;
// The arrows' range and the position that they stay at.
constexpr int kArrowsRange = 100;

// A child window of `parent`, hidden until placed, below the ones made before it: the z order is
// the tab order, and a screen reader names a field by the label just before it.
HWND Child(HWND parent, const wchar_t* className, const std::u16string& text, DWORD style,
           DWORD exStyle, int id, HFONT font) {
  // Made without WS_VISIBLE and with no size, so nothing shows until Place gives it a rectangle.
  // For a child window the menu argument carries the control ID.
  const HWND window = Checked(
      CreateWindowExW(exStyle, className, WideText(text), WS_CHILD | style, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ToolkitModule(), nullptr),
      "CreateWindowExW");
  // A sibling below the new window means it is not last, so it goes to the bottom. Otherwise Tab
  // would not follow the order of creation.
  if (GetWindow(window, GW_HWNDNEXT)) {
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

}  // namespace

TPreviewControls::TPreviewControls(HWND preview, HFONT font, TPreviewState& state)
    : preview_(preview),
      state_(state),
      save_(Child(preview, L"BUTTON", std::u16string(kSaveLabel), WS_TABSTOP | BS_PUSHBUTTON, 0,
                  kSaveButtonId, font)) {
  const auto field = [&](TSetting setting, std::u16string_view label, int id) {
    TField made{setting, nullptr, nullptr, nullptr};
    made.label = Child(preview, L"STATIC", std::u16string(label),
                       SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, id, font);
    made.edit = Child(preview, L"EDIT", ValueText(made), WS_TABSTOP | ES_AUTOHSCROLL,
                      WS_EX_CLIENTEDGE, id + 1, font);
    SendMessageW(made.edit, EM_LIMITTEXT, kFieldLength, 0);
    // Without UDS_SETBUDDYINT the up-down never writes its own position into the edit; the text
    // comes from ShowValue alone.
    made.arrows = Child(preview, UPDOWN_CLASSW, u"", UDS_ARROWKEYS | UDS_HOTTRACK, 0, id + 2, font);
    SendMessageW(made.arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(made.edit), 0);
    SendMessageW(made.arrows, UDM_SETRANGE32, 0, kArrowsRange);
    // Midway, at 50 of 0 to 100, there is room to step both ways, and as each step is refused the
    // position stays there.
    SendMessageW(made.arrows, UDM_SETPOS32, 0, kArrowsRange / 2);
    return made;
  };
  // Each field takes three IDs in a row, for label, edit and arrows: 101 to 103 for the prim, 104
  // to 106 for the detail.
  fields_ = {field(TSetting::Prim, kPrimLabels[0], kSaveButtonId + 1),
             field(TSetting::Detail, kDetailLabels[0], kSaveButtonId + 4)};
}

void TPreviewControls::Place(const TPreviewLayout& layout) {
  // Only the parts of the layout that these controls use are compared, so another change in it
  // moves no window.
  if (placed_ && placed_->save == layout.save && placed_->prim == layout.prim &&
      placed_->detail == layout.detail) {
    return;
  }
  const auto move = [](HWND window, const TPixelRect& r) {
    SetWindowPos(window, nullptr, r.left, r.top, r.width, r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  };
  move(save_, layout.save);
  for (TField& field : fields_) {
    const TSettingField& place = field.setting == TSetting::Prim ? layout.prim : layout.detail;
    if (WindowText(field.label) != place.label) SetWindowTextW(field.label, WideText(place.label));
    move(field.label, place.labelRect);
    move(field.edit, place.edit);
    move(field.arrows, place.arrows);
  }
  placed_ = layout;
}

std::optional<LRESULT> TPreviewControls::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The handle is null for a menu or accelerator command, and the Save button's matches no
      // field; both are left to the caller.
      if (TField* field = FieldOf(reinterpret_cast<HWND>(lParam))) {
        if (HIWORD(wParam) == EN_CHANGE) Read(*field);
        if (HIWORD(wParam) == EN_KILLFOCUS) ShowValue(*field);
        return 0;
      }
      return std::nullopt;
    case WM_NOTIFY: {
      // NMUPDOWN begins with the NMHDR that each notification carries, so the header can be read
      // at once, but iDelta only after the code is known to be UDN_DELTAPOS.
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
      TField* field = FieldOf(change->hdr.hwndFrom);
      if (!field || change->hdr.code != UDN_DELTAPOS) return std::nullopt;
      Step(*field, change->iDelta);
      return TRUE;  // the arrows keep their position
    }
    case WM_CTLCOLOREDIT: {
      const TField* field = FieldOf(reinterpret_cast<HWND>(lParam));
      if (!field || !field->refused) return std::nullopt;
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kRefusedColour);
      // The background behind the text must match the brush returned below. That brush belongs to
      // the system and is not to be deleted.
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    default: return std::nullopt;
  }
}

void TPreviewControls::Entered(HWND focus) {
  if (TField* field = FieldOf(focus)) {
    ShowValue(*field);
    // Selects the whole text, so that typing next replaces it.
    SendMessageW(field->edit, EM_SETSEL, 0, -1);
  }
}

TPreviewControls::TField* TPreviewControls::FieldOf(HWND window) {
  for (TField& field : fields_) {
    if (window && (window == field.edit || window == field.arrows)) return &field;
  }
  return nullptr;
}

std::u16string TPreviewControls::ValueText(const TField& field) const {
  return field.setting == TSetting::Prim ? PrimSizeText(state_.prim)
                                         : DetailText(state_.volumeDetail);
}

// Runs at each change of the text, whether typed or set by ShowValue. A text that does not parse
// leaves the state at its last good value, which ShowValue can put back later.
void TPreviewControls::Read(TField& field) {
  const std::u16string text = WindowText(field.edit);
  bool refused = true;
  if (field.setting == TSetting::Prim) {
    if (const std::optional<TPrimScale> prim = PrimSizeOfText(text)) {
      refused = false;
      state_.prim = *prim;
    }
  } else if (const std::optional<double> detail = DetailOfText(text)) {
    refused = false;
    state_.volumeDetail = *detail;
  }
  // The edit's colour depends on this flag alone, so it is repainted only when the flag flips.
  if (refused != field.refused) {
    field.refused = refused;
    InvalidateRect(field.edit, nullptr, TRUE);
  }
  InvalidateRect(preview_, nullptr, FALSE);
}

void TPreviewControls::ShowValue(TField& field) {
  const std::u16string text = ValueText(field);
  // Setting the text sends EN_CHANGE, which brings Read back to parse it and update the refusal
  // mark. Equal text is left alone, which keeps the caret where it is.
  if (WindowText(field.edit) != text) SetWindowTextW(field.edit, WideText(text));
}

// Steps from the value in the state, not from the text, so a step taken over a refused text starts
// at the last good value and replaces that text.
void TPreviewControls::Step(TField& field, int steps) {
  if (field.setting == TSetting::Prim) {
    state_.prim = SteppedPrim(state_.prim, steps);
  } else {
    state_.volumeDetail = SteppedDetail(state_.volumeDetail, steps);
  }
  ShowValue(field);
  InvalidateRect(preview_, nullptr, FALSE);
}

}  // namespace coil
