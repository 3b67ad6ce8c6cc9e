#include "toolkit/Locale.h"

#include "toolkit/Platform.h"

namespace coil {

char16_t DecimalSeparator() {
  if (const char16_t* separator = TDecimalSeparatorScope::Innermost()) return *separator;
  TPlatform* const platform = CurrentPlatform();
  return platform ? platform->DecimalSeparator() : u'.';
}

}  // namespace coil
