#include "toolkit/RadioButton.h"

namespace coil {

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
  if (!checked || !Parent()) return;
  for (TControl* sibling : Parent()->Controls()) {
    auto* other = dynamic_cast<TRadioButton*>(sibling);
    if (other && other != this) other->SetChecked(false);
  }
}

void TRadioButton::UserClick() {
  if (AcceptsUserInput()) SetChecked(true);
}

}  // namespace coil
