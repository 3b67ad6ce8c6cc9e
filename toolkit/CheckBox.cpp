#include "toolkit/CheckBox.h"

namespace coil {

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
}

void TCheckBox::UserClick() {
  if (AcceptsUserInput()) SetChecked(!checked_);
}

}  // namespace coil
