// The coil parameters for fuzz targets: decoded from the input with any values, and changed in
// every field, to show that a load replaced each one.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <type_traits>
#include <variant>

#include "coil/CoilSettings.h"
#include "settings/SettingsPersistence.h"

namespace coil {

/// Calls `f` with each stored parameter's member pointer, an integer's or a boolean's.
template <class F>
void ForEachStoredMember(F f) {
  for (const TCoilParameter& stored : kCoilParameters) std::visit(f, stored.member);
}

template <class Member>
inline constexpr bool kIsBoolMember = std::is_same_v<Member, bool TCoilSettings::*>;

/// Parameters of any value, as a load from the store can leave them.
inline TCoilSettings DecodeAnyCoilSettings(FuzzedDataProvider& in) {
  TCoilSettings settings;
  ForEachStoredMember([&](auto member) {
    if constexpr (kIsBoolMember<decltype(member)>) {
      settings.*member = in.ConsumeBool();
    } else {
      settings.*member = in.ConsumeIntegral<std::int32_t>();
    }
  });
  return settings;
}

/// `settings` with every parameter different.
inline TCoilSettings EveryParameterChanged(TCoilSettings settings) {
  ForEachStoredMember([&](auto member) {
    if constexpr (kIsBoolMember<decltype(member)>) {
      settings.*member = !(settings.*member);
    } else {
      settings.*member = static_cast<std::int32_t>(~static_cast<std::uint32_t>(settings.*member));
    }
  });
  return settings;
}

}  // namespace coil
