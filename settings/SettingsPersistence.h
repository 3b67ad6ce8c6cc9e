// The coil parameters in the current user's registry: the load and save that walk the parameter
// table (coil/CoilParameters.h), each value by its stored name, in the table's order.
#pragma once

#include <string_view>

#include "coil/CoilParameters.h"
#include "registry/RegistryStore.h"

namespace coil {

/// Where the parameters live: this key below HKEY_CURRENT_USER, and in it this section.
inline constexpr std::u16string_view kSettingsKeyPath = u"\\Software\\MIRVELD\\TASSENDO";
inline constexpr std::u16string_view kSettingsSection = u"Coil Plugin";

/// Reads every parameter into CoilSettings, in order, an integer or a boolean as its member is,
/// each with its current value as the default; an error ends the load with the earlier parameters
/// already assigned. The key below `keyPath` is created if missing; the store is released on every
/// path.
void RegLoadSettings(TRegistryStore& store, std::u16string_view keyPath = kSettingsKeyPath);

/// Writes every parameter of CoilSettings, in order; an error ends the save with the earlier
/// values already written. The store is released on every path.
void RegSaveSettings(TRegistryStore& store, std::u16string_view keyPath = kSettingsKeyPath);

}  // namespace coil
