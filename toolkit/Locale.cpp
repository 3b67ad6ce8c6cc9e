#include "toolkit/Locale.h"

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
  return innermostScope ? innermostScope->separator_ : PlatformDecimalSeparator();
}

}  // namespace coil
