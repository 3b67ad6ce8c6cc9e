// TCheckBox: a box that is checked or not.
#pragma once

#include "toolkit/Control.h"

namespace coil {

class TCheckBox : public TWinControl {
 public:
  using TWinControl::TWinControl;

  /// Kept and reported whether the box is enabled or not.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  /// The user clicked the box: it toggles. Ignored while it does not accept user input.
  void UserClick();

 private:
  bool checked_ = false;
};

}  // namespace coil
