// Registry cases for TRegistryIniFile that every store must pass the same way: the memory store
// natively, the advapi32 store under Wine. Each file that includes this defines an environment and
// instantiates the suite for it:
//   struct Env {
//     TRegistryStore& Store();              // the store under test
//     std::u16string KeyPath() const;       // an absolute scratch key path, missing at first
//     void ExpectAllKeysClosed() const;     // fails if the store knows of a key left open
//   };
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "registry/MemoryRegistryStore.h"
#include "registry/RegistryIniFile.h"
#include "registry/RegistryStore.h"
#include "registry/RegistryTesting.h"

namespace coil::cases {

using testing_registry::Concat;
using testing_registry::Dword;
using testing_registry::Narrow;
using testing_registry::Sz;
using testing_registry::Utf16Bytes;

inline constexpr std::u16string_view kSection = u"Section";

enum class TOutcome { Value, Default, GetDataError, InvalidTypeError };

/// A stored value and what reading it as an integer gives. The name is the value's name as well.
struct TReadCase {
  std::u16string name;
  std::optional<TRegValue> stored;  // nothing: no such value
  TOutcome outcome;
  std::int32_t value = 0;  // for TOutcome::Value
};

inline TReadCase Case(std::u16string name, TRegValueType type, std::vector<std::uint8_t> data,
                      TOutcome outcome, std::int32_t value = 0) {
  return {std::move(name), TRegValue{type, std::move(data)}, outcome, value};
}

inline std::vector<TReadCase> ReadCases() {
  using enum TOutcome;
  return {
      {u"missing", std::nullopt, Default},
      Case(u"dword", kRegDword, Dword(5), Value, 5),
      Case(u"dword zero", kRegDword, Dword(0), Value, 0),
      Case(u"dword minus one", kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, Value, -1),
      Case(u"dword min", kRegDword, Dword(0x80000000u), Value, INT_MIN),
      Case(u"dword of 3 bytes", kRegDword, {1, 2, 3}, GetDataError),
      Case(u"dword of 0 bytes", kRegDword, {}, GetDataError),
      Case(u"dword of 8 bytes", kRegDword, Concat(Dword(1), Dword(2)), GetDataError),
      Case(u"sz decimal", kRegSz, Sz(u"12"), Value, 12),
      Case(u"sz negative", kRegSz, Sz(u"  -12"), Value, -12),
      Case(u"sz hex", kRegSz, Sz(u"0x1F"), Value, 31),
      Case(u"sz dollar hex", kRegSz, Sz(u"-$FFFFFFFF"), Value, 1),
      Case(u"sz long", kRegSz, Sz(std::u16string(20000, u' ') + u"42"), Value, 42),
      Case(u"sz unterminated", kRegSz, Utf16Bytes(u"12"), Value, 12),
      Case(u"sz zero inside", kRegSz, Concat(Sz(u"12"), Sz(u"34")), Value, 12),
      Case(u"sz odd byte count", kRegSz, Concat(Utf16Bytes(u"7"), {'3'}), Value, 7),
      Case(u"sz one digit in 4 bytes", kRegSz, Sz(u"1"), Value, 1),
      Case(u"sz empty", kRegSz, Sz(u""), Default),
      Case(u"sz of 0 bytes", kRegSz, {}, Default),
      Case(u"sz of 1 byte", kRegSz, {'5'}, Default),
      Case(u"sz words", kRegSz, Sz(u"abc"), Default),
      Case(u"sz trailing blank", kRegSz, Sz(u"12 "), Default),
      Case(u"sz beyond 32 bits", kRegSz, Sz(u"2147483648"), Default),
      Case(u"sz long invalid", kRegSz, Sz(std::u16string(20000, u'9')), Default),
      Case(u"binary of 4 bytes", kRegBinary, Dword(5), InvalidTypeError),
      Case(u"binary of 0 bytes", kRegBinary, {}, InvalidTypeError),
      Case(u"binary of 5 bytes", kRegBinary, {1, 2, 3, 4, 5}, GetDataError),
      Case(u"expand sz of 4 bytes", kRegExpandSz, Sz(u"1"), InvalidTypeError),
      Case(u"expand sz of 6 bytes", kRegExpandSz, Sz(u"12"), GetDataError),
      Case(u"multi sz", kRegMultiSz, Concat(Sz(u"1"), {0, 0}), GetDataError),
      Case(u"big endian dword", kRegDwordBigEndian, Dword(5), InvalidTypeError),
      Case(u"qword", kRegQword, Concat(Dword(5), Dword(0)), GetDataError),
      Case(u"none", kRegNone, {}, InvalidTypeError),
      Case(u"unknown type", 0x1234, {1, 2}, InvalidTypeError),
  };
}

/// A value before a write, the write, and the value it must leave.
struct TWriteCase {
  std::u16string name;
  std::optional<TRegValue> before;
  std::optional<std::int32_t> integer;  // WriteInteger of this, else WriteBool of `boolean`
  bool boolean = false;
  TRegValue after;
};

inline std::vector<TWriteCase> WriteCases() {
  return {
      {u"new integer", std::nullopt, 4, false, {kRegDword, {4, 0, 0, 0}}},
      {u"new minus one", std::nullopt, -1, false, {kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}}},
      {u"new min", std::nullopt, INT_MIN, false, {kRegDword, {0, 0, 0, 0x80}}},
      {u"over dword", TRegValue{kRegDword, Dword(7)}, 300, false, {kRegDword, {0x2C, 1, 0, 0}}},
      {u"over sz", TRegValue{kRegSz, Sz(u"12")}, 13, false, {kRegSz, Sz(u"13")}},
      {u"over sz words", TRegValue{kRegSz, Sz(u"abc")}, -5, false, {kRegSz, Sz(u"-5")}},
      {u"over empty sz", TRegValue{kRegSz, {}}, 0, false, {kRegSz, Sz(u"0")}},
      {u"over sz min", TRegValue{kRegSz, Sz(u"1")}, INT_MIN, false, {kRegSz, Sz(u"-2147483648")}},
      {u"over binary", TRegValue{kRegBinary, {9}}, 3, false, {kRegDword, Dword(3)}},
      {u"over expand sz", TRegValue{kRegExpandSz, Sz(u"7")}, 3, false, {kRegDword, Dword(3)}},
      {u"new false", std::nullopt, std::nullopt, false, {kRegSz, {'0', 0, 0, 0}}},
      {u"new true", std::nullopt, std::nullopt, true, {kRegSz, {'1', 0, 0, 0}}},
      {u"true over dword", TRegValue{kRegDword, Dword(5)}, std::nullopt, true, {kRegSz, Sz(u"1")}},
      {u"false over sz", TRegValue{kRegSz, Sz(u"yes")}, std::nullopt, false, {kRegSz, Sz(u"0")}},
      {u"true over binary",
       TRegValue{kRegBinary, {1, 2, 3, 4, 5, 6}},
       std::nullopt,
       true,
       {kRegSz, Sz(u"1")}},
  };
}

inline std::u16string Relative(std::u16string_view absolutePath) {
  return std::u16string(absolutePath.substr(absolutePath.starts_with(u'\\') ? 1 : 0));
}

/// Sets the raw value `name` of `keyPath`\`section` through the store itself.
inline void Plant(TRegistryStore& store, std::u16string_view keyPath, std::u16string_view name,
                  const TRegValue& value) {
  TRegKey key;
  ASSERT_EQ(
      store.CreateKey(kCurrentUserKey, Relative(keyPath) + u"\\" + std::u16string(kSection), key),
      kErrorSuccess);
  EXPECT_EQ(store.SetValue(key, name, value.type, value.data.data(),
                           static_cast<std::uint32_t>(value.data.size())),
            kErrorSuccess);
  store.CloseKey(key);
}

/// The raw value `name` of `keyPath`\`section`, read through the store itself.
inline std::optional<TRegValue> Raw(TRegistryStore& store, std::u16string_view keyPath,
                                    std::u16string_view name) {
  TRegKey key;
  if (store.OpenKey(kCurrentUserKey, Relative(keyPath) + u"\\" + std::u16string(kSection), key) !=
      kErrorSuccess) {
    return std::nullopt;
  }
  TRegValue value;
  std::uint32_t size = 0;
  TRegStatus status = store.QueryValue(key, name, value.type, nullptr, size);
  if (status == kErrorSuccess) {
    value.data.resize(size + 1);  // never a null buffer, even for no data
    size = static_cast<std::uint32_t>(value.data.size());
    status = store.QueryValue(key, name, value.type, value.data.data(), size);
    value.data.resize(size);
  }
  store.CloseKey(key);
  if (status != kErrorSuccess) return std::nullopt;
  return value;
}

inline bool KeyExists(TRegistryStore& store, std::u16string_view path) {
  TRegKey key;
  if (store.OpenKey(kCurrentUserKey, Relative(path), key) != kErrorSuccess) return false;
  store.CloseKey(key);
  return true;
}

inline std::string ErrorText(TOutcome outcome, std::u16string_view name) {
  return (outcome == TOutcome::GetDataError ? "Failed to get data for '"
                                            : "Invalid data type for '") +
         Narrow(name) + "'";
}

// What a read gives, as text, so that a value, a default and an error compare alike.
template <class Read>
std::string Outcome(Read read) {
  try {
    return "value " + std::to_string(read());
  } catch (const ERegistryError& e) {
    return Narrow(e.Text());
  }
}

template <class Env>
class RegistryIniFileCases : public testing::Test {
 protected:
  Env env_;
};

TYPED_TEST_SUITE_P(RegistryIniFileCases);

TYPED_TEST_P(RegistryIniFileCases, ReadsEveryStoredForm) {
  TRegistryStore& store = this->env_.Store();
  const std::u16string path = this->env_.KeyPath();
  const std::vector<TReadCase> cases = ReadCases();
  for (const TReadCase& c : cases) {
    if (c.stored) Plant(store, path, c.name, *c.stored);
  }
  {
    const TRegistryIniFile ini(store, path);
    for (const TReadCase& c : cases) {
      SCOPED_TRACE(Narrow(c.name));
      // A boolean reads as the integer with the default as 0 or 1, and is true when not 0.
      const auto expected = [&](std::int32_t defaultValue, bool asBool) {
        if (c.outcome == TOutcome::GetDataError || c.outcome == TOutcome::InvalidTypeError) {
          return ErrorText(c.outcome, c.name);
        }
        const std::int32_t integer = c.outcome == TOutcome::Value ? c.value : defaultValue;
        return "value " + std::to_string(asBool ? integer != 0 : integer);
      };
      EXPECT_EQ(Outcome([&] { return ini.ReadInteger(kSection, c.name, 77); }),
                expected(77, false));
      EXPECT_EQ(Outcome([&] { return ini.ReadInteger(kSection, c.name, -8); }),
                expected(-8, false));
      EXPECT_EQ(Outcome([&] { return int{ini.ReadBool(kSection, c.name, false)}; }),
                expected(0, true));
      EXPECT_EQ(Outcome([&] { return int{ini.ReadBool(kSection, c.name, true)}; }),
                expected(1, true));
      EXPECT_EQ(Raw(store, path, c.name), c.stored) << "a read changed the value";
    }
  }
  this->env_.ExpectAllKeysClosed();
}

TYPED_TEST_P(RegistryIniFileCases, WritesTheExactRawForm) {
  TRegistryStore& store = this->env_.Store();
  const std::u16string path = this->env_.KeyPath();
  const std::vector<TWriteCase> cases = WriteCases();
  for (const TWriteCase& c : cases) {
    if (c.before) Plant(store, path, c.name, *c.before);
  }
  {
    TRegistryIniFile ini(store, path);
    for (const TWriteCase& c : cases) {
      SCOPED_TRACE(Narrow(c.name));
      if (c.integer) {
        ini.WriteInteger(kSection, c.name, *c.integer);
      } else {
        ini.WriteBool(kSection, c.name, c.boolean);
      }
      EXPECT_EQ(Raw(store, path, c.name), c.after);
      EXPECT_EQ(ini.ReadInteger(kSection, c.name, 77), c.integer.value_or(c.boolean ? 1 : 0));
    }
  }
  this->env_.ExpectAllKeysClosed();
}

TYPED_TEST_P(RegistryIniFileCases, ReadsCreateTheKeyPathButNoSectionWritesCreateIt) {
  TRegistryStore& store = this->env_.Store();
  const std::u16string path = this->env_.KeyPath();
  const std::u16string section = path + u"\\" + std::u16string(kSection);
  ASSERT_FALSE(KeyExists(store, path));
  {
    const TRegistryIniFile ini(store, path);
    EXPECT_EQ(ini.ReadInteger(kSection, u"value", 77), 77);
    EXPECT_TRUE(ini.ReadBool(kSection, u"value", true));
    EXPECT_FALSE(ini.ReadBool(kSection, u"value", false));
  }
  EXPECT_TRUE(KeyExists(store, path));
  EXPECT_FALSE(KeyExists(store, section));
  {
    TRegistryIniFile ini(store, path);
    ini.WriteBool(kSection, u"flag", true);
  }
  EXPECT_TRUE(KeyExists(store, section));
  {
    TRegistryIniFile ini(store, path);
    ini.WriteInteger(u"Other", u"value", -1);
  }
  EXPECT_TRUE(KeyExists(store, path + u"\\Other"));
  this->env_.ExpectAllKeysClosed();
}

REGISTER_TYPED_TEST_SUITE_P(RegistryIniFileCases, ReadsEveryStoredForm, WritesTheExactRawForm,
                            ReadsCreateTheKeyPathButNoSectionWritesCreateIt);

}  // namespace coil::cases
