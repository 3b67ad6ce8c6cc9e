// What a process holds that a leak would grow: the windows of the calling thread, kernel handles
// and committed private memory, counted in ways that also work under Wine.
#pragma once

#include <windows.h>

namespace coil {

/// The top-level windows of the calling thread.
int CountThreadWindows();

/// Kernel handles, by probing every handle value: Wine's GetProcessHandleCount answers 0.
int CountHandles();

/// Committed private memory in bytes, by walking the address space: Wine leaves PrivateUsage at 0.
SIZE_T PrivateBytes();

}  // namespace coil
