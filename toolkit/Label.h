// TLabel: a line of text on its parent; it takes no focus and no user actions.
#pragma once

#include "toolkit/Control.h"

namespace coil {

class TLabel : public TControl {
 public:
  using TControl::TControl;

  /// Whether the label's size follows its caption. Measuring text is the platform's: where a peer
  /// measures the caption it sets the bounds; the design size is that of the design caption.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 private:
  bool autoSize_ = true;
};

}  // namespace coil
