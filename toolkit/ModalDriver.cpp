#include "toolkit/ModalDriver.h"

#include "toolkit/Platform.h"

namespace coil {

TModalDriver* CurrentModalDriver() {
  if (TModalDriver* const* driver = TModalDriverScope::Innermost()) return *driver;
  TPlatform* const platform = CurrentPlatform();
  return platform ? platform->ModalDriver() : nullptr;
}

}  // namespace coil
