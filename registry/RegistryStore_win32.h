// The current user's real registry through advapi32; Windows builds only.
#pragma once

#include "registry/RegistryStore.h"

namespace coil {

/// The process's advapi32 store. It keeps no state: every key it hands out is a real HKEY.
TRegistryStore& Win32RegistryStore();

}  // namespace coil
