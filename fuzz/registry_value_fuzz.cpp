// Fuzz target: a value of any name, any type and any bytes, read through TRegistryIniFile's
// ReadInteger and ReadBool from the memory store. Each read gives the value that the bytes hold (or
// the default), or fails with one of the two errors that a value of the wrong type or size gives,
// naming the value unit for unit; never anything else, and never a read outside the value's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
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
TRegValueType DecodeType(FuzzedDataProvider& in) {
  const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
  if (pick < 0xF0) return kKnownTypes[pick % kKnownTypes.size()];
  return in.ConsumeIntegral<std::uint32_t>();
}

// Mostly "Value"; otherwise up to seven UTF-16 units of any kind, lone surrogates included, but
// no zero unit: the registry's value names are zero-terminated.
std::u16string DecodeName(FuzzedDataProvider& in) {
  const std::size_t units = in.ConsumeIntegral<std::uint8_t>() % 8;
  if (units == 0) return u"Value";
  std::u16string name;
  while (name.size() < units) {
    const auto unit = static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>());
    name.push_back(unit == 0 ? u'?' : unit);
  }
  return name;
}

// Whether `error` is the error `kind` ("Failed to get data for", "Invalid data type for") that
// names `name`, unit for unit.
bool IsErrorFor(const std::u16string& error, std::u16string_view kind, std::u16string_view name) {
  return error == std::u16string(kind) + u" '" + std::u16string(name) + u"'";
}

struct TRead {
  std::optional<std::int32_t> value;
  std::u16string error;
};

template <class F>
TRead Read(F read) {
  TRead result;
  try {
    result.value = read();
  } catch (const ERegistryError& e) {
    result.error = e.Text();
  }
  return result;
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  FuzzedDataProvider in(data, size);
  const TRegValueType type = DecodeType(in);
  const std::int32_t defaultValue = in.ConsumeIntegral<std::int32_t>();
  const bool defaultBool = in.ConsumeBool();
  const std::u16string name = DecodeName(in);
  const std::vector<std::uint8_t> bytes = in.ConsumeRemainingBytes<std::uint8_t>();

  TMemoryRegistryStore store;
  store.PutValue(u"Key\\Section", name, type, bytes);
  {
    const TRegistryIniFile ini(store, u"\\Key");
    const TRead integer = Read([&] { return ini.ReadInteger(u"Section", name, defaultValue); });
    if (type == kRegSz) {
      FUZZ_CHECK(integer.value ==
                 ParseIntegerText(TextOfRegSz(bytes.data(), bytes.size())).value_or(defaultValue));
    } else if (type == kRegDword && bytes.size() == 4) {
      const std::uint32_t pattern =
          bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
      FUZZ_CHECK(integer.value == static_cast<std::int32_t>(pattern));
    } else if (bytes.size() > 4) {
      FUZZ_CHECK(IsErrorFor(integer.error, u"Failed to get data for", name));
    } else if (type != kRegDword) {
      FUZZ_CHECK(IsErrorFor(integer.error, u"Invalid data type for", name));
    } else {
      // A REG_DWORD too short for 32 bits holds no integer.
      FUZZ_CHECK(IsErrorFor(integer.error, u"Failed to get data for", name));
    }

    // ReadBool is ReadInteger with the default as 0 or 1.
    const TRead asInteger =
        Read([&] { return ini.ReadInteger(u"Section", name, defaultBool ? 1 : 0); });
    const TRead boolean = Read(
        [&] { return static_cast<std::int32_t>(ini.ReadBool(u"Section", name, defaultBool)); });
    FUZZ_CHECK(boolean.error == asInteger.error);
    FUZZ_CHECK(boolean.value.has_value() == asInteger.value.has_value());
    if (boolean.value) FUZZ_CHECK(*boolean.value == (*asInteger.value != 0 ? 1 : 0));
  }
  FUZZ_CHECK(store.OpenKeyCount() == 0);
  return 0;
}
