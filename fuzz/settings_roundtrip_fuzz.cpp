// Fuzz target: the settings' load and save round trip. The store holds, for each of the eleven
// values, nothing, an integer, text, or data of any type; the parameters in memory start anywhere.
// Whatever RegLoad accepts, RegSave writes back so that the next RegLoad reads the same parameters,
// whatever they were in memory before it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "coil/CoilSettings.h"
#include "fuzz/CoilSettingsFuzzing.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTarget.h"
#include "registry/RegistryIniFile.h"
#include "settings/SettingsPersistence.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "testing/registry/RegistryTesting.h"
#include "text/DecimalText.h"

namespace coil {
namespace {

constexpr std::u16string_view kKeyPath = u"Software\\Fuzz";
const std::u16string kSectionPath =
    std::u16string(kKeyPath) + u"\\" + std::u16string(kSettingsSection);

// One stored value, or none.
void PutStoredValue(FuzzedDataProvider& in, TMemoryRegistryStore& store, std::u16string_view name) {
  switch (in.ConsumeIntegral<std::uint8_t>() % 6) {
    case 0:  // missing
      return;
    case 1:  // an integer
      store.PutValue(kSectionPath, name, kRegDword,
                     testing_registry::Dword(in.ConsumeIntegral<std::uint32_t>()));
      return;
    case 2:  // an integer as text
      store.PutValue(kSectionPath, name, kRegSz,
                     testing_registry::Sz(DecimalText(in.ConsumeIntegral<std::int32_t>())));
      return;
    case 3:  // any text, of any length, terminated or not
    case 4: {
      const bool terminated = in.ConsumeBool();
      std::vector<std::uint8_t> bytes =
          in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegral<std::uint8_t>() % 24);
      if (terminated) bytes.insert(bytes.end(), {0, 0});
      store.PutValue(kSectionPath, name, kRegSz, std::move(bytes));
      return;
    }
    default: {  // any type, any bytes
      const TRegValueType type = in.ConsumeIntegral<std::uint8_t>() % 12;
      store.PutValue(kSectionPath, name, type,
                     in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegral<std::uint8_t>() % 8));
      return;
    }
  }
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  FuzzedDataProvider in(data, size);
  TMemoryRegistryStore store;
  for (const TCoilParameter& stored : kCoilParameters) PutStoredValue(in, store, stored.storedName);
  const TCoilSettings saved = CoilSettings;
  CoilSettings = DecodeAnyCoilSettings(in);

  bool accepted = true;
  try {
    RegLoadSettings(store, kKeyPath);
  } catch (const ERegistryError&) {
    accepted = false;  // a value of the wrong type: nothing to write back
  }
  FUZZ_CHECK(store.OpenKeyCount() == 0);
  if (accepted) {
    const TCoilSettings loaded = CoilSettings;
    RegSaveSettings(store, kKeyPath);
    CoilSettings = EveryParameterChanged(loaded);
    RegLoadSettings(store, kKeyPath);
    FUZZ_CHECK(CoilSettings == loaded);
    FUZZ_CHECK(store.OpenKeyCount() == 0);
  }
  CoilSettings = saved;
  return 0;
}
