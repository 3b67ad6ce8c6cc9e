// The coil parameters in the current user's registry: the eleven stored values, in the order in
// which they are read and written, and the load and save that walk them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "coil/CoilSettings.h"
#include "registry/RegistryStore.h"

namespace coil {

/// Where the parameters live: this key below HKEY_CURRENT_USER, and in it this section.
inline constexpr std::u16string_view kSettingsKeyPath = u"\\Software\\MIRVELD\\TASSENDO";
inline constexpr std::u16string_view kSettingsSection = u"Coil Plugin";

/// One stored parameter: its value name and the member it holds, whose type gives the kind
/// (an integer or a boolean).
struct TStoredSetting {
  std::u16string_view name;
  std::variant<std::int32_t TCoilSettings::*, bool TCoilSettings::*> member;
};

/// The stored parameters, in load and save order.
extern const std::array<TStoredSetting, 11> kStoredSettings;

/// Reads every stored parameter into CoilSettings, in order, each with its current value as the
/// default; an error ends the load with the earlier parameters already assigned. The key below
/// `keyPath` is created if missing; the store is released on every path.
void RegLoadSettings(TRegistryStore& store, std::u16string_view keyPath = kSettingsKeyPath);

/// Writes every parameter of CoilSettings, in order; an error ends the save with the earlier
/// values already written. The store is released on every path.
void RegSaveSettings(TRegistryStore& store, std::u16string_view keyPath = kSettingsKeyPath);

}  // namespace coil
