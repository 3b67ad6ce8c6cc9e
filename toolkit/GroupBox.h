// TGroupBox: a framed, captioned area that holds other controls.
#pragma once

#include "toolkit/Control.h"

namespace coil {

class TGroupBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
};

}  // namespace coil
