#include "toolkit/Locale.h"

#include "toolkit/Platform.h"

namespace coil {
namespace {

TDecimalSeparatorScope* innermostScope = nullptr;

}  // namespace

TDecimalSeparatorScope::TDecimalSeparatorScope(char16_t separator)
    : outer_(innermostScope), separator_(separator) {
  innermostScope = this;
}

TDecimalSeparatorScope::~TDecimalSeparatorScope() {
  innermostScope = outer_;
}

char16_t DecimalSeparator() {
  if (innermostScope) return innermostScope->separator_;
  TPlatform* const platform = CurrentPlatform();
  return platform ? platform->DecimalSeparator() : u'.';
}

}  // namespace coil
