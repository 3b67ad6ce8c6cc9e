// TRadioButton: one choice of a group; the radio buttons that share a parent form one group, of
// which at most one is checked.
#pragma once

#include "toolkit/Control.h"

namespace coil {

class TRadioButton : public TWinControl {
 public:
  using TWinControl::TWinControl;

  bool Checked() const { return checked_; }
  /// Checking a button unchecks the other buttons of its group.
  void SetChecked(bool checked);

  /// The user clicked the button: it becomes the checked one of its group. Ignored while it does
  /// not accept user input.
  void UserClick();

 private:
  bool checked_ = false;
};

}  // namespace coil
