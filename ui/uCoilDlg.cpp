#include "ui/uCoilDlg.h"

#include <string>
#include <utility>
#include <vector>

#include "coil/CoilGenerator.h"
#include "coil/CoilSettings.h"
#include "toolkit/Format.h"
#include "ui/SettingsPersistence.h"

namespace coil {
namespace {

/// Makes a control of `form` on `parent` at its design place, as the form table gives it.
template <class T>
T* Place(TForm& form, TWinControl* parent, std::u16string name, int left, int top, int width,
         int height) {
  T* control = form.CreateComponent<T>(parent);
  control->SetName(std::move(name));
  control->SetBounds(left, top, width, height);
  return control;
}

TLabel* PlaceLabel(TForm& form, TWinControl* parent, std::u16string name, int left, int top,
                   int width, int height, std::u16string caption) {
  auto* label = Place<TLabel>(form, parent, std::move(name), left, top, width, height);
  label->SetCaption(std::move(caption));
  label->SetAutoSize(true);
  return label;
}

/// A track bar with a design position of 1, a thumb 15 pixels long and ticks every `frequency`.
TTrackBar* PlaceTrackBar(TForm& form, TWinControl* parent, std::u16string name, int left, int top,
                         int width, int height, int min, int max, int frequency, int tabOrder) {
  auto* track = Place<TTrackBar>(form, parent, std::move(name), left, top, width, height);
  track->SetMax(max);
  track->SetMin(min);
  track->SetPosition(1);
  track->SetFrequency(frequency);
  track->SetThumbLength(15);
  track->SetTabOrder(tabOrder);
  return track;
}

TComboBox* PlaceList(TForm& form, std::u16string name, int left, int top, int width, int height,
                     std::vector<std::u16string> items, int tabOrder) {
  auto* list = Place<TComboBox>(form, &form, std::move(name), left, top, width, height);
  list->SetItems(std::move(items));
  list->SetItemHeight(13);
  list->SetTabOrder(tabOrder);
  return list;
}

template <class T>
T* PlaceCaptioned(TForm& form, TWinControl* parent, std::u16string name, int left, int top,
                  int width, int height, std::u16string caption, int tabOrder) {
  T* control = Place<T>(form, parent, std::move(name), left, top, width, height);
  control->SetCaption(std::move(caption));
  control->SetTabOrder(tabOrder);
  return control;
}

}  // namespace

TCoilDlg::TCoilDlg(TComponent* owner, TRegistryStore& store) : TForm(owner), store_(store) {
  SetName(u"CoilDlg");
  SetCaption(u"Coil Plug-in");
  SetClientSize(340, 359);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons({.SystemMenu = true, .Minimize = false, .Maximize = false});
  SetColor(clBtnFace);
  SetFont({.Name = u"Tahoma", .Height = -11, .Charset = 1, .Color = clWindowText});
  SetPixelsPerInch(96);
  SetPosition(TFormPosition::poOwnerFormCenter);

  // In the form's creation order.
  Label1 = PlaceLabel(*this, this, u"Label1", 8, 11, 45, 13, u"total coils");
  Label8 = PlaceLabel(*this, this, u"Label8", 8, 71, 29, 13, u"shape");
  BitBtn1 = Place<TBitBtn>(*this, this, u"BitBtn1", 132, 324, 75, 25);
  BitBtn1->SetKind(TBitBtnKind::bkOK);
  BitBtn1->SetTabOrder(0);
  RadioButton1 = PlaceCaptioned<TRadioButton>(*this, this, u"RadioButton1", 139, 41, 86, 17,
                                              u"clockwize coil", 1);
  RadioButton2 = PlaceCaptioned<TRadioButton>(*this, this, u"RadioButton2", 231, 41, 101, 17,
                                              u"anticlockwize coil", 2);
  TrackBar1 = PlaceTrackBar(*this, this, u"TrackBar1", 85, 8, 247, 22, 1, 9, 1, 3);

  GroupBox1 = PlaceCaptioned<TGroupBox>(*this, this, u"GroupBox1", 8, 95, 324, 73, u"Width", 4);
  Label2 = PlaceLabel(*this, GroupBox1, u"Label2", 10, 15, 22, 13, u"Top:");
  Label3 = PlaceLabel(*this, GroupBox1, u"Label3", 8, 43, 38, 13, u"Bottom:");
  TrackBar2 = PlaceTrackBar(*this, GroupBox1, u"TrackBar2", 72, 12, 244, 22, 0, 127, 5, 0);
  TrackBar3 = PlaceTrackBar(*this, GroupBox1, u"TrackBar3", 72, 40, 244, 22, 0, 127, 5, 1);

  GroupBox2 =
      PlaceCaptioned<TGroupBox>(*this, this, u"GroupBox2", 8, 171, 324, 73, u"Z Position", 5);
  Label4 = PlaceLabel(*this, GroupBox2, u"Label4", 10, 15, 22, 13, u"Top:");
  Label5 = PlaceLabel(*this, GroupBox2, u"Label5", 8, 43, 38, 13, u"Bottom:");
  TrackBar4 = PlaceTrackBar(*this, GroupBox2, u"TrackBar4", 72, 12, 244, 22, 0, 255, 5, 0);
  TrackBar5 = PlaceTrackBar(*this, GroupBox2, u"TrackBar5", 72, 40, 244, 22, 0, 255, 5, 1);

  GroupBox3 = PlaceCaptioned<TGroupBox>(*this, this, u"GroupBox3", 8, 247, 324, 73, u"Diameter", 6);
  Label6 = PlaceLabel(*this, GroupBox3, u"Label6", 10, 15, 22, 13, u"Top:");
  Label7 = PlaceLabel(*this, GroupBox3, u"Label7", 8, 43, 38, 13, u"Bottom:");
  TrackBar6 = PlaceTrackBar(*this, GroupBox3, u"TrackBar6", 72, 12, 244, 22, 1, 255, 5, 0);
  TrackBar7 = PlaceTrackBar(*this, GroupBox3, u"TrackBar7", 72, 40, 244, 22, 1, 255, 5, 1);

  // The items are the grid size codes 0 to 6 and the shape codes 0 to 6, in order.
  ComboBox1 = PlaceList(*this, u"ComboBox1", 8, 39, 117, 21,
                        {u"32x32", u"64x16", u"128x8", u"256x4", u"16x64", u"8x128", u"4x256"}, 7);
  ComboBox2 = PlaceList(
      *this, u"ComboBox2", 43, 68, 103, 21,
      {u"Circle", u"Triangle", u"Square", u"Pentagon", u"Hexagon", u"Heptagon", u"Octagon"}, 8);
  CheckBox1 = PlaceCaptioned<TCheckBox>(*this, this, u"CheckBox1", 152, 70, 93, 17, u"Rotated", 9);
  CheckBox2 =
      PlaceCaptioned<TCheckBox>(*this, this, u"CheckBox2", 243, 70, 89, 17, u"Crystallized", 10);

  // Wired last, so that building the form runs no handler.
  TrackBar1->OnChange = [this](TObject* Sender) { TrackBar1Change(Sender); };
  TrackBar2->OnChange = [this](TObject* Sender) { TrackBar2Change(Sender); };
  TrackBar3->OnChange = [this](TObject* Sender) { TrackBar3Change(Sender); };
  TrackBar4->OnChange = [this](TObject* Sender) { TrackBar4Change(Sender); };
  TrackBar5->OnChange = [this](TObject* Sender) { TrackBar5Change(Sender); };
  TrackBar6->OnChange = [this](TObject* Sender) { TrackBar6Change(Sender); };
  TrackBar7->OnChange = [this](TObject* Sender) { TrackBar7Change(Sender); };
  ComboBox1->OnChange = [this](TObject* Sender) { ComboBox1Change(Sender); };
  ComboBox2->OnChange = [this](TObject* Sender) { ComboBox2Change(Sender); };
}

void TCoilDlg::TrackBar1Change(TObject*) {
  Label1->SetCaption(std::u16string(u"total coils: ") + FormatHalves(TrackBar1->Position()));
}

void TCoilDlg::TrackBar2Change(TObject*) {
  Label2->SetCaption(std::u16string(u"top: ") + IntToStr(TrackBar2->Position()));
}

void TCoilDlg::TrackBar3Change(TObject*) {
  Label3->SetCaption(std::u16string(u"bottom: ") + IntToStr(TrackBar3->Position()));
}

void TCoilDlg::TrackBar4Change(TObject*) {
  Label4->SetCaption(std::u16string(u"top: ") + IntToStr(TrackBar4->Position()));
}

void TCoilDlg::TrackBar5Change(TObject*) {
  Label5->SetCaption(std::u16string(u"bottom: ") + IntToStr(TrackBar5->Position()));
}

void TCoilDlg::TrackBar6Change(TObject*) {
  Label6->SetCaption(std::u16string(u"top: ") + IntToStr(TrackBar6->Position()));
}

void TCoilDlg::TrackBar7Change(TObject*) {
  Label7->SetCaption(std::u16string(u"bottom: ") + IntToStr(TrackBar7->Position()));
}

void TCoilDlg::ComboBox1Change(TObject*) {
  SizeCode = ComboBox1->ItemIndex();
  TrackBar1->SetMax(MaxHalfTurns(GridSizeForCode(SizeCode).RowCount));
}

void TCoilDlg::ComboBox2Change(TObject*) {
  CoilSettings.Shape = ComboBox2->ItemIndex();
  // A disabled box keeps its checked state, so the choice comes back with a polygon.
  CheckBox1->SetEnabled(CoilSettings.Shape > 0);
  CheckBox2->SetEnabled(CoilSettings.Shape > 0);
}

void TCoilDlg::RegLoad() {
  RegLoadSettings(store_);
}

void TCoilDlg::RegSave() {
  RegSaveSettings(store_);
}

bool TCoilDlg::Execute(TSPCtrlState& CS) {
  SizeCode = CS.AR;
  RegLoad();
  ComboBox1->SetItemIndex(SizeCode);
  ComboBox1Change(ComboBox1);  // from here on SizeCode lies within -1..6
  ComboBox2->SetItemIndex(CoilSettings.Shape);
  ComboBox2Change(ComboBox2);  // from here on Shape lies within -1..6, as the generator needs
  TrackBar1->SetPosition(CoilSettings.TotalCoils);
  TrackBar2->SetPosition(CoilSettings.WidthTop);
  TrackBar3->SetPosition(CoilSettings.WidthBottom);
  TrackBar4->SetPosition(CoilSettings.ZPosTop);
  TrackBar5->SetPosition(CoilSettings.ZPosBottom);
  TrackBar6->SetPosition(CoilSettings.DiameterTop);
  TrackBar7->SetPosition(CoilSettings.DiameterBottom);
  // A position that did not change fired nothing, so every label is set here.
  TrackBar1Change(TrackBar1);
  TrackBar2Change(TrackBar2);
  TrackBar3Change(TrackBar3);
  TrackBar4Change(TrackBar4);
  TrackBar5Change(TrackBar5);
  TrackBar6Change(TrackBar6);
  TrackBar7Change(TrackBar7);
  CheckBox1->SetChecked(CoilSettings.ShapeRotated);
  CheckBox2->SetChecked(CoilSettings.ShapeCrystallized);
  if (CoilSettings.Clockwize == 1) {
    RadioButton1->SetChecked(true);
  } else {
    RadioButton2->SetChecked(true);
  }

  if (ShowModal() != mrOk) return false;

  // SizeCode and Shape are already current: the list handlers keep them so.
  CoilSettings.TotalCoils = TrackBar1->Position();
  CoilSettings.WidthTop = TrackBar2->Position();
  CoilSettings.WidthBottom = TrackBar3->Position();
  CoilSettings.ZPosTop = TrackBar4->Position();
  CoilSettings.ZPosBottom = TrackBar5->Position();
  CoilSettings.DiameterTop = TrackBar6->Position();
  CoilSettings.DiameterBottom = TrackBar7->Position();
  CoilSettings.Clockwize = RadioButton1->Checked() ? 1 : -1;
  CoilSettings.ShapeRotated = CheckBox1->Checked();
  CoilSettings.ShapeCrystallized = CheckBox2->Checked();
  GenerateCoil(CS);
  RegSave();
  return true;
}

}  // namespace coil
