// Natively the numbers are formatted as in the C locale.
#include "toolkit/Locale.h"

namespace coil {

char16_t PlatformDecimalSeparator() {
  return u'.';
}

}  // namespace coil
