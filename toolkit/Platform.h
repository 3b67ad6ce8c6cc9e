// TPlatform: what a platform gives the portable toolkit, its modal loop and the user's locale
// settings, as a backend feeds a core. The toolkit links no platform: a program that shows forms
// on one installs that platform's half (Win32Platform() on Windows) with a TPlatformScope. Without
// one, a form is shown only by a driver that a TModalDriverScope installs, and numbers are
// formatted with a point.
#pragma once

#include "toolkit/ScopedValue.h"

namespace coil {

class TModalDriver;

class TPlatform {
 public:
  virtual ~TPlatform() = default;
  /// The platform's modal loop; null if it has none.
  virtual TModalDriver* ModalDriver() = 0;
  /// The decimal separator of the user's locale settings, read anew on every call.
  virtual char16_t DecimalSeparator() = 0;
};

/// The platform of the innermost TPlatformScope; null if none.
TPlatform* CurrentPlatform();

/// Makes `platform` the toolkit's platform until the scope ends.
class TPlatformScope : public TScopedValue<TPlatform*> {
 public:
  explicit TPlatformScope(TPlatform& platform) : TScopedValue(&platform) {}
};

}  // namespace coil
