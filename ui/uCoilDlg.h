// TCoilDlg: the modal dialog in which the user sets the coil parameters. Execute loads them from
// the settings store, shows them with the record's grid size, and only when the user confirms
// with OK fills the record with a coil and stores the parameters.
#pragma once

#include <cstddef>

#include "registry/RegistryStore.h"
#include "sculpt/uSculptedPrim.h"
#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/RadioButton.h"
#include "toolkit/TrackBar.h"

namespace coil {

class TCoilDlg : public TForm {
 public:
  /// Builds the form with all its controls. `owner` is only remembered (it may be the host's
  /// component); the parameters are loaded from and saved to `store`, which outlives the dialog.
  TCoilDlg(TComponent* owner, TRegistryStore& store);

  // The controls, owned by the form.
  TBitBtn* BitBtn1;
  TLabel* Label1;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TTrackBar* TrackBar1;
  TGroupBox* GroupBox1;
  TLabel* Label2;
  TTrackBar* TrackBar2;
  TTrackBar* TrackBar3;
  TLabel* Label3;
  TGroupBox* GroupBox2;
  TLabel* Label4;
  TLabel* Label5;
  TTrackBar* TrackBar4;
  TTrackBar* TrackBar5;
  TGroupBox* GroupBox3;
  TLabel* Label6;
  TLabel* Label7;
  TTrackBar* TrackBar6;
  TTrackBar* TrackBar7;
  TComboBox* ComboBox1;
  TComboBox* ComboBox2;
  TLabel* Label8;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;

  // The track bar handlers show the position in the label beside the track bar.
  void TrackBar1Change(TObject* Sender);
  void TrackBar2Change(TObject* Sender);
  void TrackBar3Change(TObject* Sender);
  void TrackBar4Change(TObject* Sender);
  void TrackBar5Change(TObject* Sender);
  void TrackBar6Change(TObject* Sender);
  void TrackBar7Change(TObject* Sender);
  /// SizeCode := the picked size, and TrackBar1 offers the half turns that size allows.
  void ComboBox1Change(TObject* Sender);
  /// Shape := the picked shape; the polygon options are offered for polygons only.
  void ComboBox2Change(TObject* Sender);

  /// Loads CoilSettings from the store; values missing there keep their current ones.
  void RegLoad();
  /// Saves CoilSettings to the store.
  void RegSave();

  /// Runs the dialog on the host's record. On OK: CoilSettings takes the controls' values, CS gets
  /// the coil, the store the parameters, and the result is true. Closed any other way: false, with
  /// CS and the store untouched. Errors of the store or the toolkit pass to the caller.
  bool Execute(TSPCtrlState& CS);

 private:
  /// Shows the position of track bar `index` of the track bar table in its label.
  void ShowPosition(std::size_t index);

  TRegistryStore& store_;
};

}  // namespace coil
