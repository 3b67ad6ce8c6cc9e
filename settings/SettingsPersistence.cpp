#include "settings/SettingsPersistence.h"

#include "registry/RegistryIniFile.h"

namespace coil {

const std::array<TStoredSetting, 11> kStoredSettings{{
    {u"TotalCoils", &TCoilSettings::TotalCoils},
    {u"Width Top", &TCoilSettings::WidthTop},
    {u"Width Bottom", &TCoilSettings::WidthBottom},
    {u"Z-Pos Top", &TCoilSettings::ZPosTop},
    {u"Z-Pos Bottom", &TCoilSettings::ZPosBottom},
    {u"Diameter Top", &TCoilSettings::DiameterTop},
    {u"Diameter Bottom", &TCoilSettings::DiameterBottom},
    {u"Clockwize", &TCoilSettings::Clockwize},
    {u"Shape", &TCoilSettings::Shape},
    {u"Shape Rotated", &TCoilSettings::ShapeRotated},
    {u"Shape Crystallized", &TCoilSettings::ShapeCrystallized},
}};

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
  for (const TStoredSetting& setting : kStoredSettings) {
    // Each parameter is assigned before the next read, so an error keeps the earlier ones.
    std::visit(TOverloaded{[&](std::int32_t TCoilSettings::*member) {
                             CoilSettings.*member = ini.ReadInteger(kSettingsSection, setting.name,
                                                                    CoilSettings.*member);
                           },
                           [&](bool TCoilSettings::*member) {
                             CoilSettings.*member =
                                 ini.ReadBool(kSettingsSection, setting.name, CoilSettings.*member);
                           }},
               setting.member);
  }
}

void RegSaveSettings(TRegistryStore& store, std::u16string_view keyPath) {
  TRegistryIniFile ini(store, keyPath);
  for (const TStoredSetting& setting : kStoredSettings) {
    std::visit(TOverloaded{[&](std::int32_t TCoilSettings::*member) {
                             ini.WriteInteger(kSettingsSection, setting.name, CoilSettings.*member);
                           },
                           [&](bool TCoilSettings::*member) {
                             ini.WriteBool(kSettingsSection, setting.name, CoilSettings.*member);
                           }},
               setting.member);
  }
}

}  // namespace coil
