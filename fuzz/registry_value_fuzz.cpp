// Fuzz target: a value of any type and any bytes, read through TRegistryIniFile's ReadInteger and
// ReadBool from the memory store. Each read gives the value that the bytes hold (or the default),
// or fails with one of the two errors that a value of the wrong type or size gives, naming the
// value; never anything else, and never a read outside the value's bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTarget.h"
#include "registry/IntegerText.h"
#include "registry/MemoryRegistryStore.h"
#include "registry/RegistryIniFile.h"

namespace coil {
namespace {

constexpr std::array kKnownTypes = {kRegNone,  kRegSz,    kRegExpandSz,       kRegBinary,
                                    kRegDword, kRegDword, kRegDwordBigEndian, kRegMultiSz,
                                    kRegQword, kRegSz};

// Mostly the registry's own types, now and then any tag at all.
TRegValueType DecodeType(TFuzzInput& in) {
  const std::uint8_t pick = in.Byte();
  if (pick < 0xF0) return kKnownTypes[pick % kKnownTypes.size()];
  return in.Uint32();
}

struct TRead {
  std::optional<std::int32_t> value;
  std::string error;
};

template <class F>
TRead Read(F read) {
  TRead result;
  try {
    result.value = read();
  } catch (const ERegistryError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  TFuzzInput in(data, size);
  const TRegValueType type = DecodeType(in);
  const std::int32_t defaultValue = in.Int32();
  const bool defaultBool = in.Bool();
  const std::vector<std::uint8_t> bytes = in.Rest();

  TMemoryRegistryStore store;
  store.PutValue(u"Key\\Section", u"Value", type, bytes);
  {
    const TRegistryIniFile ini(store, u"\\Key");
    const TRead integer = Read([&] { return ini.ReadInteger(u"Section", u"Value", defaultValue); });
    if (type == kRegSz) {
      FUZZ_CHECK(integer.value ==
                 ParseIntegerText(TextOfRegSz(bytes.data(), bytes.size())).value_or(defaultValue));
    } else if (type == kRegDword && bytes.size() == 4) {
      const std::uint32_t pattern =
          bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
      FUZZ_CHECK(integer.value == static_cast<std::int32_t>(pattern));
    } else if (bytes.size() > 4) {
      FUZZ_CHECK(integer.error == "Failed to get data for 'Value'");
    } else if (type != kRegDword) {
      FUZZ_CHECK(integer.error == "Invalid data type for 'Value'");
    } else {
      // A REG_DWORD too short for 32 bits holds no integer.
      FUZZ_CHECK(integer.error == "Failed to get data for 'Value'");
    }

    // ReadBool is ReadInteger with the default as 0 or 1.
    const TRead asInteger =
        Read([&] { return ini.ReadInteger(u"Section", u"Value", defaultBool ? 1 : 0); });
    const TRead boolean = Read(
        [&] { return static_cast<std::int32_t>(ini.ReadBool(u"Section", u"Value", defaultBool)); });
    FUZZ_CHECK(boolean.error == asInteger.error);
    FUZZ_CHECK(boolean.value.has_value() == asInteger.value.has_value());
    if (boolean.value) FUZZ_CHECK(*boolean.value == (*asInteger.value != 0 ? 1 : 0));
  }
  FUZZ_CHECK(store.OpenKeyCount() == 0);
  return 0;
}
