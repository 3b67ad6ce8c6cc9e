// TCoilDlg: built from its form table; its track bars are set, shown and read back through the
// track bar table, so each parameter's control, label and range are written once.
#include "ui/uCoilDlg.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "coil/CoilSettings.h"
#include "settings/SettingsPersistence.h"
#include "text/Widened.h"
#include "toolkit/Format.h"
#include "ui/CoilDlgForm.h"

namespace coil {
namespace {

std::vector<std::u16string> SizeItems() {
  std::vector<std::u16string> items;
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code)
    items.push_back(Widened(SizeLabel(code)));
  return items;
}

// The shapes as the list shows them, in code order: "Circle", "Triangle", ...
std::vector<std::u16string> ShapeItems() {
  std::vector<std::u16string> items;
  for (const TParameterChoice& choice : CoilParameter(&TCoilSettings::Shape).choices) {
    std::u16string item = Widened(choice.name);
    item[0] = static_cast<char16_t>(item[0] - u'a' + u'A');
    items.push_back(std::move(item));
  }
  return items;
}

/// The group box called `name` among the controls made so far; the form for an empty name.
TWinControl* ParentNamed(TCoilDlg& form, std::u16string_view name) {
  if (name.empty()) return &form;
  for (std::size_t i = 0; i < form.ComponentCount(); ++i) {
    if (form.Components(i).Name() == name) return dynamic_cast<TWinControl*>(&form.Components(i));
  }
  return nullptr;
}

}  // namespace

TCoilDlg::TCoilDlg(TComponent* owner, TRegistryStore& store) : TForm(owner), store_(store) {
  SetName(std::u16string(kCoilDlgName));
  SetCaption(std::u16string(kCoilDlgCaption));
  SetClientSize(kCoilDlgClientWidth, kCoilDlgClientHeight);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons({.SystemMenu = true, .Minimize = false, .Maximize = false});
  SetColor(clBtnFace);
  SetFont({.Name = u"Tahoma", .Height = -11, .Charset = 1, .Color = clWindowText});
  SetPixelsPerInch(96);
  SetPosition(TFormPosition::poOwnerFormCenter);

  for (const TCoilDlgControl& design : kCoilDlgControls) {
    std::visit(
        [&](auto TCoilDlg::*field) {
          using TKind = std::remove_pointer_t<std::remove_reference_t<decltype(this->*field)>>;
          TKind* control = CreateComponent<TKind>(ParentNamed(*this, design.parent));
          control->SetName(std::u16string(design.name));
          control->SetBounds(design.left, design.top, design.width, design.height);
          if constexpr (std::is_same_v<TKind, TLabel>) {
            control->SetAutoSize(true);
          } else {
            control->SetTabOrder(design.tabOrder);
          }
          if constexpr (std::is_same_v<TKind, TBitBtn>) {
            control->SetKind(TBitBtnKind::bkOK);  // its caption, default and result
          } else if constexpr (std::is_same_v<TKind, TComboBox>) {
            control->SetItemHeight(13);
          } else if constexpr (!std::is_same_v<TKind, TTrackBar>) {
            control->SetCaption(std::u16string(design.caption));
          }
          this->*field = control;
        },
        design.field);
  }
  // The items are the grid size codes 0 to 6 and the shape codes 0 to 6, in order.
  ComboBox1->SetItems(SizeItems());
  ComboBox2->SetItems(ShapeItems());
  // Each track bar at its design position of 1, with a thumb 15 pixels long.
  for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
    TTrackBar* track = this->*binding.trackBar;
    const TCoilParameter& parameter = binding.Parameter();
    track->SetMax(parameter.maxBySize ? kHalfTurnsDesignMax : parameter.max);
    track->SetMin(parameter.min);
    track->SetPosition(1);
    track->SetFrequency(binding.frequency);
    track->SetThumbLength(15);
  }

  // Wired last, so that building the form runs no handler.
  for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
    (this->*binding.trackBar)->OnChange = [this, change = binding.change](TObject* Sender) {
      (this->*change)(Sender);
    };
  }
  ComboBox1->OnChange = [this](TObject* Sender) { ComboBox1Change(Sender); };
  ComboBox2->OnChange = [this](TObject* Sender) { ComboBox2Change(Sender); };
}

void TCoilDlg::ShowPosition(std::size_t index) {
  const TCoilDlgTrackBar& binding = kCoilDlgTrackBars[index];
  const int position = (this->*binding.trackBar)->Position();
  (this->*binding.label)
      ->SetCaption(std::u16string(binding.caption) +
                   (binding.Parameter().halves ? FormatHalves(position) : IntToStr(position)));
}

void TCoilDlg::TrackBar1Change(TObject*) {
  ShowPosition(0);
}
void TCoilDlg::TrackBar2Change(TObject*) {
  ShowPosition(1);
}
void TCoilDlg::TrackBar3Change(TObject*) {
  ShowPosition(2);
}
void TCoilDlg::TrackBar4Change(TObject*) {
  ShowPosition(3);
}
void TCoilDlg::TrackBar5Change(TObject*) {
  ShowPosition(4);
}
void TCoilDlg::TrackBar6Change(TObject*) {
  ShowPosition(5);
}
void TCoilDlg::TrackBar7Change(TObject*) {
  ShowPosition(6);
}

void TCoilDlg::ComboBox1Change(TObject*) {
  SizeCode = ComboBox1->ItemIndex();
  TrackBar1->SetMax(CoilParameter(&TCoilSettings::TotalCoils).Max(SizeCode));
}

void TCoilDlg::ComboBox2Change(TObject*) {
  CoilSettings.Shape = ComboBox2->ItemIndex();
  // A disabled box keeps its checked state, so the choice comes back with a polygon.
  for (const TCoilDlgCheckBox& binding : kCoilDlgCheckBoxes) {
    (this->*binding.checkBox)
        ->SetEnabled(CoilSettings.Shape > 0 || !CoilParameter(binding.parameter).polygonOnly);
  }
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
  // Each position clamped into its range; one that changes fires its handler.
  for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
    (this->*binding.trackBar)->SetPosition(CoilSettings.*binding.parameter);
  }
  // A position that did not change fired nothing, so every handler runs here, in order, and
  // every label shows its value.
  for (const TCoilDlgTrackBar& binding : kCoilDlgTrackBars) {
    (this->*binding.change)(this->*binding.trackBar);
  }
  for (const TCoilDlgCheckBox& binding : kCoilDlgCheckBoxes) {
    (this->*binding.checkBox)->SetChecked(CoilSettings.*binding.parameter);
  }
  for (const TCoilDlgRadioButtons& binding : kCoilDlgRadioButtons) {
    (this->*binding.ButtonOf(CoilSettings.*binding.parameter))->SetChecked(true);
  }

  if (ShowModal() != mrOk) return false;

  // SizeCode and Shape are already current: the list handlers keep them so.
  ReadBack(*this, CoilSettings);
  GenerateCoil(CS);
  RegSave();
  return true;
}

}  // namespace coil
