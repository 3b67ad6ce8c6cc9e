// The user's locale settings that the toolkit formats numbers with.
#pragma once

namespace coil {

/// The decimal separator: that of the innermost TDecimalSeparatorScope, else the current
/// platform's (toolkit/Platform.h), else a point.
char16_t DecimalSeparator();

/// Makes `separator` the decimal separator until the scope ends, whatever the platform says.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(char16_t separator);
  ~TDecimalSeparatorScope();
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  friend char16_t DecimalSeparator();
  TDecimalSeparatorScope* outer_;
  char16_t separator_;
};

}  // namespace coil
