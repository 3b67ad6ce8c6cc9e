// The user's locale settings that the toolkit formats numbers with.
#pragma once

#include "toolkit/ScopedValue.h"

namespace coil {

/// The decimal separator: that of the innermost TDecimalSeparatorScope, else the current
/// platform's (toolkit/Platform.h), else a point.
char16_t DecimalSeparator();

/// Makes `separator` the decimal separator until the scope ends, whatever the platform says.
using TDecimalSeparatorScope = TScopedValue<char16_t>;

}  // namespace coil
