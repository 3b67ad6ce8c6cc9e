#include "ui/CoilDlgForm.h"

namespace coil {

const std::array<TCoilDlgControl, 25> kCoilDlgControls{{
    {&TCoilDlg::Label1, u"Label1", u"", 8, 11, 45, 13, u"total coils", -1},
    {&TCoilDlg::Label8, u"Label8", u"", 8, 71, 29, 13, u"shape", -1},
    {&TCoilDlg::BitBtn1, u"BitBtn1", u"", 132, 324, 75, 25, u"OK", 0},
    {&TCoilDlg::RadioButton1, u"RadioButton1", u"", 139, 41, 86, 17, u"clockwize coil", 1},
    {&TCoilDlg::RadioButton2, u"RadioButton2", u"", 231, 41, 101, 17, u"anticlockwize coil", 2},
    {&TCoilDlg::TrackBar1, u"TrackBar1", u"", 85, 8, 247, 22, u"", 3},
    {&TCoilDlg::GroupBox1, u"GroupBox1", u"", 8, 95, 324, 73, u"Width", 4},
    {&TCoilDlg::Label2, u"Label2", u"GroupBox1", 10, 15, 22, 13, u"Top:", -1},
    {&TCoilDlg::Label3, u"Label3", u"GroupBox1", 8, 43, 38, 13, u"Bottom:", -1},
    {&TCoilDlg::TrackBar2, u"TrackBar2", u"GroupBox1", 72, 12, 244, 22, u"", 0},
    {&TCoilDlg::TrackBar3, u"TrackBar3", u"GroupBox1", 72, 40, 244, 22, u"", 1},
    {&TCoilDlg::GroupBox2, u"GroupBox2", u"", 8, 171, 324, 73, u"Z Position", 5},
    {&TCoilDlg::Label4, u"Label4", u"GroupBox2", 10, 15, 22, 13, u"Top:", -1},
    {&TCoilDlg::Label5, u"Label5", u"GroupBox2", 8, 43, 38, 13, u"Bottom:", -1},
    {&TCoilDlg::TrackBar4, u"TrackBar4", u"GroupBox2", 72, 12, 244, 22, u"", 0},
    {&TCoilDlg::TrackBar5, u"TrackBar5", u"GroupBox2", 72, 40, 244, 22, u"", 1},
    {&TCoilDlg::GroupBox3, u"GroupBox3", u"", 8, 247, 324, 73, u"Diameter", 6},
    {&TCoilDlg::Label6, u"Label6", u"GroupBox3", 10, 15, 22, 13, u"Top:", -1},
    {&TCoilDlg::Label7, u"Label7", u"GroupBox3", 8, 43, 38, 13, u"Bottom:", -1},
    {&TCoilDlg::TrackBar6, u"TrackBar6", u"GroupBox3", 72, 12, 244, 22, u"", 0},
    {&TCoilDlg::TrackBar7, u"TrackBar7", u"GroupBox3", 72, 40, 244, 22, u"", 1},
    {&TCoilDlg::ComboBox1, u"ComboBox1", u"", 8, 39, 117, 21, u"", 7},
    {&TCoilDlg::ComboBox2, u"ComboBox2", u"", 43, 68, 103, 21, u"", 8},
    {&TCoilDlg::CheckBox1, u"CheckBox1", u"", 152, 70, 93, 17, u"Rotated", 9},
    {&TCoilDlg::CheckBox2, u"CheckBox2", u"", 243, 70, 89, 17, u"Crystallized", 10},
}};

const std::array<TCoilDlgTrackBar, 7> kCoilDlgTrackBars{{
    {&TCoilSettings::TotalCoils, &TCoilDlg::TrackBar1, &TCoilDlg::TrackBar1Change,
     &TCoilDlg::Label1, u"total coils: ", 1},
    {&TCoilSettings::WidthTop, &TCoilDlg::TrackBar2, &TCoilDlg::TrackBar2Change, &TCoilDlg::Label2,
     u"top: ", 5},
    {&TCoilSettings::WidthBottom, &TCoilDlg::TrackBar3, &TCoilDlg::TrackBar3Change,
     &TCoilDlg::Label3, u"bottom: ", 5},
    {&TCoilSettings::ZPosTop, &TCoilDlg::TrackBar4, &TCoilDlg::TrackBar4Change, &TCoilDlg::Label4,
     u"top: ", 5},
    {&TCoilSettings::ZPosBottom, &TCoilDlg::TrackBar5, &TCoilDlg::TrackBar5Change,
     &TCoilDlg::Label5, u"bottom: ", 5},
    {&TCoilSettings::DiameterTop, &TCoilDlg::TrackBar6, &TCoilDlg::TrackBar6Change,
     &TCoilDlg::Label6, u"top: ", 5},
    {&TCoilSettings::DiameterBottom, &TCoilDlg::TrackBar7, &TCoilDlg::TrackBar7Change,
     &TCoilDlg::Label7, u"bottom: ", 5},
}};

const std::array<TCoilDlgCheckBox, 2> kCoilDlgCheckBoxes{{
    {&TCoilSettings::ShapeRotated, &TCoilDlg::CheckBox1},
    {&TCoilSettings::ShapeCrystallized, &TCoilDlg::CheckBox2},
}};

const std::array<TCoilDlgRadioButtons, 1> kCoilDlgRadioButtons{{
    {&TCoilSettings::Clockwize, {{{&TCoilDlg::RadioButton1, 1}, {&TCoilDlg::RadioButton2, -1}}}},
}};

TRadioButton* TCoilDlg::*TCoilDlgRadioButtons::ButtonOf(std::int32_t value) const {
  for (const auto& [button, standsFor] : buttons) {
    if (standsFor == value) return button;
  }
  return buttons.back().first;
}

void ReadBack(const TCoilDlg& dialog, TCoilSettings& settings) {
  for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
    settings.*binding.parameter = (dialog.*binding.trackBar)->Position();
  }
  for (const TCoilDlgRadioButtons& binding : kCoilDlgRadioButtons) {
    // The value of the first button checked; the last one's when no other is.
    settings.*binding.parameter = binding.buttons.back().second;
    for (const auto& [button, standsFor] : binding.buttons) {
      if ((dialog.*button)->Checked()) {
        settings.*binding.parameter = standsFor;
        break;
      }
    }
  }
  for (const TCoilDlgCheckBox& binding : kCoilDlgCheckBoxes) {
    settings.*binding.parameter = (dialog.*binding.checkBox)->Checked();
  }
}

TShownCoil ShownCoil(const TCoilDlg& dialog) {
  TShownCoil shown{CoilSettings, dialog.ComboBox1->ItemIndex()};
  ReadBack(dialog, shown.settings);
  shown.settings.Shape = dialog.ComboBox2->ItemIndex();
  return shown;
}

}  // namespace coil
