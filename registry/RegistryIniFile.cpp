#include "registry/RegistryIniFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "registry/IntegerText.h"
#include "text/DecimalText.h"

namespace coil {
namespace {

[[noreturn]] void FailGetData(std::u16string_view ident) {
  throw ERegistryError(u"Failed to get data for '" + std::u16string(ident) + u"'");
}
[[noreturn]] void FailInvalidType(std::u16string_view ident) {
  throw ERegistryError(u"Invalid data type for '" + std::u16string(ident) + u"'");
}
[[noreturn]] void FailCreateKey(std::u16string_view section) {
  throw ERegistryError(u"Failed to create key " + std::u16string(section));
}
[[noreturn]] void FailSetData(std::u16string_view ident) {
  throw ERegistryError(u"Failed to set data for '" + std::u16string(ident) + u"'");
}

// A section key, closed when it goes out of scope, errors included.
class TSectionKey {
 public:
  TSectionKey(TRegistryStore& store, TRegKey key) : store_(store), key_(key) {}
  ~TSectionKey() { store_.CloseKey(key_); }
  TSectionKey(const TSectionKey&) = delete;
  TSectionKey& operator=(const TSectionKey&) = delete;
  TRegKey get() const { return key_; }

 private:
  TRegistryStore& store_;
  TRegKey key_;
};

// UTF-16 little-endian with its terminating zero, as REG_SZ holds text.
std::vector<std::uint8_t> RegSzBytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// Opens `section` below `key`, creating it if missing. Without the key path there is nowhere to
// create the section in.
TRegKey CreateSection(TRegistryStore& store, const std::optional<TRegKey>& key,
                      std::u16string_view section) {
  TRegKey created;
  if (!key || store.CreateKey(*key, section, created) != kErrorSuccess) FailCreateKey(section);
  return created;
}

void SetData(TRegistryStore& store, TRegKey key, std::u16string_view ident, TRegValueType type,
             const std::vector<std::uint8_t>& bytes) {
  if (store.SetValue(key, ident, type, bytes.data(), static_cast<std::uint32_t>(bytes.size())) !=
      kErrorSuccess) {
    FailSetData(ident);
  }
}

}  // namespace

TRegistryIniFile::TRegistryIniFile(TRegistryStore& store, std::u16string_view keyPath)
    : store_(store) {
  // A leading backslash makes the path absolute; a new view stands at the hive, where a relative
  // path means the same.
  if (keyPath.starts_with(u'\\')) keyPath.remove_prefix(1);
  TRegKey key;
  if (store_.CreateKey(kCurrentUserKey, keyPath, key) == kErrorSuccess) key_ = key;
}

TRegistryIniFile::~TRegistryIniFile() {
  if (key_) store_.CloseKey(*key_);
}

std::int32_t TRegistryIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                           std::int32_t defaultValue) const {
  TRegKey opened;
  if (!key_ || store_.OpenKey(*key_, section, opened) != kErrorSuccess) return defaultValue;
  const TSectionKey sectionKey(store_, opened);

  TRegValueType type = kRegNone;
  std::uint32_t size = 0;
  TRegStatus status = store_.QueryValue(sectionKey.get(), ident, type, nullptr, size);
  if (status == kErrorFileNotFound) return defaultValue;
  if (status != kErrorSuccess) FailGetData(ident);

  if (type == kRegSz) {
    // Text of any length: a buffer of the size just reported, never a null one.
    std::vector<std::uint8_t> data(std::max<std::uint32_t>(size, 2));
    size = static_cast<std::uint32_t>(data.size());
    status = store_.QueryValue(sectionKey.get(), ident, type, data.data(), size);
    if (status != kErrorSuccess || type != kRegSz) FailGetData(ident);
    return ParseIntegerText(TextOfRegSz(data.data(), size)).value_or(defaultValue);
  }

  std::array<std::uint8_t, 4> data{};
  size = static_cast<std::uint32_t>(data.size());
  status = store_.QueryValue(sectionKey.get(), ident, type, data.data(), size);
  if (status != kErrorSuccess) FailGetData(ident);  // kErrorMoreData: longer than 4 bytes
  if (type != kRegDword) FailInvalidType(ident);
  if (size != data.size()) FailGetData(ident);  // too short to hold a 32-bit value
  return static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                   static_cast<std::uint32_t>(data[3]) << 24);
}

bool TRegistryIniFile::ReadBool(std::u16string_view section, std::u16string_view ident,
                                bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident,
                                    std::int32_t value) {
  const TSectionKey sectionKey(store_, CreateSection(store_, key_, section));

  TRegValueType type = kRegNone;
  std::uint32_t size = 0;
  const TRegStatus status = store_.QueryValue(sectionKey.get(), ident, type, nullptr, size);
  // Not knowing whether the value is text would risk changing its type: that is a failed write.
  if (status != kErrorSuccess && status != kErrorFileNotFound) FailSetData(ident);

  std::vector<std::uint8_t> bytes;
  if (status == kErrorSuccess && type == kRegSz) {
    bytes = RegSzBytes(DecimalText(value));
  } else {
    type = kRegDword;
    const auto pattern = static_cast<std::uint32_t>(value);
    bytes = {static_cast<std::uint8_t>(pattern), static_cast<std::uint8_t>(pattern >> 8),
             static_cast<std::uint8_t>(pattern >> 16), static_cast<std::uint8_t>(pattern >> 24)};
  }
  SetData(store_, sectionKey.get(), ident, type, bytes);
}

void TRegistryIniFile::WriteBool(std::u16string_view section, std::u16string_view ident,
                                 bool value) {
  const TSectionKey sectionKey(store_, CreateSection(store_, key_, section));
  SetData(store_, sectionKey.get(), ident, kRegSz, RegSzBytes(value ? u"1" : u"0"));
}

}  // namespace coil
