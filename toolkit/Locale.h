// The user's locale settings that the toolkit formats numbers with.
#pragma once

namespace coil {

/// The decimal separator: that of the innermost TDecimalSeparatorScope, else the platform's.
char16_t DecimalSeparator();

/// The decimal separator of the user's locale settings as the platform reports it.
char16_t PlatformDecimalSeparator();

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
