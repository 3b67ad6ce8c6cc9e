// The coil dialog's form as designed: every control with its parent, place, caption and tab
// order, and for each track bar the parameter it edits and the label that shows its value. The
// dialog is built from these tables and works its track bars through them; the Windows tests take
// the windows they expect from them.
#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "coil/CoilParameters.h"
#include "coil/ShownCoil.h"
#include "sculpt/PluginNames.h"
#include "ui/uCoilDlg.h"

namespace coil {

/// The field of TCoilDlg that holds a control; its type gives the kind of control.
using TCoilDlgField =
    std::variant<TLabel * TCoilDlg::*, TBitBtn * TCoilDlg::*, TRadioButton * TCoilDlg::*,
                 TTrackBar * TCoilDlg::*, TGroupBox * TCoilDlg::*, TComboBox * TCoilDlg::*,
                 TCheckBox * TCoilDlg::*>;

/// One control of the form. Positions and sizes are pixels at 96 dpi in the parent's client area.
struct TCoilDlgControl {
  TCoilDlgField field;
  std::u16string_view name;
  std::u16string_view parent;  // the group box it is in; empty for the form
  int left, top, width, height;
  std::u16string_view caption;
  int tabOrder;  // within the parent; -1 for a label, which takes no focus
};

/// The form's name, its caption and its client size.
inline constexpr std::u16string_view kCoilDlgName = u"CoilDlg";
inline constexpr std::u16string_view kCoilDlgCaption = kPluginDialogCaption;
inline constexpr int kCoilDlgClientWidth = 340;
inline constexpr int kCoilDlgClientHeight = 359;

/// The controls in the form's creation order.
extern const std::array<TCoilDlgControl, 25> kCoilDlgControls;

/// A number's track bar, its change handler and the label beside it, which reads `caption` and
/// the position: in halves for a number counted in halves ("total coils: 2.0"), else in decimal
/// ("top: 20").
struct TCoilDlgTrackBar {
  std::int32_t TCoilSettings::*parameter;
  TTrackBar* TCoilDlg::*trackBar;
  void (TCoilDlg::*change)(TObject* Sender);
  TLabel* TCoilDlg::*label;
  std::u16string_view caption;
  int frequency;  // positions between tick marks

  /// The row of the parameter that the track bar edits.
  const TCoilParameter& Parameter() const { return CoilParameter(parameter); }
};

/// TrackBar1 to TrackBar7, one for each number in the parameter table's order, in which Execute
/// sets and reads them.
extern const std::array<TCoilDlgTrackBar, 7> kCoilDlgTrackBars;

/// A flag's check box.
struct TCoilDlgCheckBox {
  bool TCoilSettings::*parameter;
  TCheckBox* TCoilDlg::*checkBox;
};

/// CheckBox1 and CheckBox2, one for each flag in the parameter table's order.
extern const std::array<TCoilDlgCheckBox, 2> kCoilDlgCheckBoxes;

/// The radio buttons of a parameter of choices, each with the value that it stands for: checking
/// one sets that value; a value stands for the first button that has it, and a value that none has
/// for the last one (so any stored direction but clockwise shows as anticlockwise).
struct TCoilDlgRadioButtons {
  std::int32_t TCoilSettings::*parameter;
  std::array<std::pair<TRadioButton * TCoilDlg::*, std::int32_t>, 2> buttons;

  /// The button that stands for `value`.
  TRadioButton* TCoilDlg::*ButtonOf(std::int32_t value) const;
};

/// RadioButton1 and RadioButton2 for the winding direction: the parameters of choices that the
/// dialog shows as radio buttons, in the table's order. (The shape is a list: ComboBox2's handler
/// keeps it.)
extern const std::array<TCoilDlgRadioButtons, 1> kCoilDlgRadioButtons;

/// TrackBar1's Max as designed; Execute replaces it with the size's limit before the dialog shows.
inline constexpr int kHalfTurnsDesignMax = 9;

/// Copies what OK reads back from the controls into `settings`, in the parameter table's order: the
/// track bars' positions, the winding direction and the two shape options. Shape and SizeCode are
/// not read: the lists' handlers keep them current.
void ReadBack(const TCoilDlg& dialog, TCoilSettings& settings);

/// What `dialog` shows now: CoilSettings as ReadBack and the two lists leave a copy of it.
TShownCoil ShownCoil(const TCoilDlg& dialog);

}  // namespace coil
