// Without a native window system there is no modal loop: forms are shown only by a driver that a
// TModalDriverScope installs.
#include "toolkit/ModalDriver.h"

namespace coil {

TModalDriver* DefaultModalDriver() {
  return nullptr;
}

}  // namespace coil
