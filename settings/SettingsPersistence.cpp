#include "settings/SettingsPersistence.h"

#include "registry/RegistryIniFile.h"

namespace coil {

namespace {

template <class... F>
struct TOverloaded : F... {
  using F::operator()...;
};
// Spelt out for compilers without deduction for aggregates (clang before 17).
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

}  // namespace

void RegLoadSettings(TRegistryStore& store, std::u16string_view keyPath) {
  const TRegistryIniFile ini(store, keyPath);
  for (const TCoilParameter& setting : kCoilParameters) {
    // Each parameter is assigned before the next read, so an error keeps the earlier ones.
    std::visit(TOverloaded{[&](std::int32_t TCoilSettings::*member) {
                             CoilSettings.*member = ini.ReadInteger(
                                 kSettingsSection, setting.storedName, CoilSettings.*member);
                           },
                           [&](bool TCoilSettings::*member) {
                             CoilSettings.*member = ini.ReadBool(
                                 kSettingsSection, setting.storedName, CoilSettings.*member);
                           }},
               setting.member);
  }
}

void RegSaveSettings(TRegistryStore& store, std::u16string_view keyPath) {
  TRegistryIniFile ini(store, keyPath);
  for (const TCoilParameter& setting : kCoilParameters) {
    std::visit(
        TOverloaded{[&](std::int32_t TCoilSettings::*member) {
                      ini.WriteInteger(kSettingsSection, setting.storedName, CoilSettings.*member);
                    },
                    [&](bool TCoilSettings::*member) {
                      ini.WriteBool(kSettingsSection, setting.storedName, CoilSettings.*member);
                    }},
        setting.member);
  }
}

}  // namespace coil
