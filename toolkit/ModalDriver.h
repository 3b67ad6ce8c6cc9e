// TModalDriver: what runs a form modally, the platform's modal loop or a scripted user in tests.
// One driver serves the whole process; a scope replaces it for a while.
#pragma once

#include "toolkit/ScopedValue.h"

namespace coil {

class TForm;

class TModalDriver {
 public:
  virtual ~TModalDriver() = default;
  /// Shows `form` and performs the user's actions on it through the controls' user entry points
  /// until the form's ModalResult is set; hides the form before returning.
  virtual void Run(TForm& form) = 0;
};

/// The driver of the innermost TModalDriverScope, else the current platform's (toolkit/Platform.h);
/// null if none.
TModalDriver* CurrentModalDriver();

/// Makes `driver` (null: none) the current driver until the scope ends.
using TModalDriverScope = TScopedValue<TModalDriver*>;

}  // namespace coil
