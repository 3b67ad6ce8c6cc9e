#include "toolkit/Label.h"

namespace coil {

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  Changed();
}

}  // namespace coil
