// Catching a Windows structured exception around a call, as a host written in a language with
// __try/__except would. mingw's compiler has no __try, so the frame is registered by hand.
#pragma once

#include <windows.h>

namespace coil {

/// Calls `function(context)`. Returns true when it returned normally; false when a structured
/// exception left it, with its record copied to `caught` and the stack unwound to this call.
bool CallCatchingStructuredExceptions(void (*function)(void*), void* context,
                                      EXCEPTION_RECORD& caught);

}  // namespace coil
