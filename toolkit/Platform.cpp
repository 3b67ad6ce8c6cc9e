#include "toolkit/Platform.h"

namespace coil {

TPlatform* CurrentPlatform() {
  TPlatform* const* platform = TPlatformScope::Innermost();
  return platform ? *platform : nullptr;
}

}  // namespace coil
