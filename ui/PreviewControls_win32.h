// TPreviewControls: the preview's own controls, real windows in the preview's window where its
// layout puts them: the Save button at the end of the toggles' row, and the fields of the prim's
// size and of the viewer's detail, each with its label just before it in the z order (what a
// screen reader names the field by) and its arrows, an up-down control that the field's Up and
// Down keys work too. What the user types or steps goes into the preview's state at once; a text
// that is no value shows in the warning colour, changes nothing, and gives way to the value in
// force when the field loses the focus or takes Enter. Their tab order: the button, the prim's
// field, the detail's.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "ui/PreviewLayout.h"
#include "ui/PreviewState.h"

namespace coil {

/// The control ID of the preview's Save button (the IDs below 100 mean something to the dialog
/// manager).
inline constexpr int kSaveButtonId = 100;

class TPreviewControls {
 public:
  /// Makes the controls in `preview`, hidden until placed, with the text of `font`, showing and
  /// changing `state`; the three outlive them (the window's end destroys them).
  TPreviewControls(HWND preview, HFONT font, TPreviewState& state);

  /// Shows the controls where `layout` puts them, moving those whose place changed.
  void Place(const TPreviewLayout& layout);

  /// Takes the preview's WM_COMMAND, WM_NOTIFY or WM_CTLCOLOREDIT about a field: the answer, or
  /// none for a message that is not about one. A change of the state repaints the preview.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

  /// Enter in a field: it shows the value in force.
  void Entered(HWND focus);

  HWND SaveButton() const { return save_; }

 private:
  /// The two fields.
  enum class TSetting { Prim, Detail };
  struct TField {
    TSetting setting;
    HWND label, edit, arrows;
    bool refused = false;  // its text is no value
  };

  TField* FieldOf(HWND window);
  /// The text of the value in force.
  std::u16string ValueText(const TField& field) const;
  /// Reads the field's text into the state.
  void Read(TField& field);
  /// Shows the value in force in the field.
  void ShowValue(TField& field);
  /// The arrows stepped `steps` times.
  void Step(TField& field, int steps);

  HWND preview_;
  TPreviewState& state_;
  HWND save_;
  std::array<TField, 2> fields_;
  std::optional<TPreviewLayout> placed_;
};

}  // namespace coil
