// TRegistryIniFile: an ini-file view of one key of the current user's registry. A section is a
// subkey of that key and an ident is a value name in the section; integers are read from
// REG_DWORD or from REG_SZ text, and written as REG_DWORD unless the value is already text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "registry/RegistryStore.h"

namespace coil {

/// A read or write that the registry refused. Its text names the value or key in UTF-16 as the
/// registry holds it, whatever units it has (lone surrogates included); what() says only that
/// it is a registry error.
class ERegistryError : public std::runtime_error {
 public:
  explicit ERegistryError(std::u16string text)
      : std::runtime_error("registry error"),
        text_(std::make_shared<const std::u16string>(std::move(text))) {}
  const std::u16string& Text() const noexcept { return *text_; }

 private:
  std::shared_ptr<const std::u16string> text_;  // shared: copying an exception must not throw
};

class TRegistryIniFile {
 public:
  /// Opens `keyPath` (backslash-separated, below HKEY_CURRENT_USER; a leading backslash is
  /// allowed) with full access, creating every missing key. If that fails nothing is reported
  /// here: reads then give their defaults and writes throw.
  TRegistryIniFile(TRegistryStore& store, std::u16string_view keyPath);
  /// Closes the key.
  ~TRegistryIniFile();
  TRegistryIniFile(const TRegistryIniFile&) = delete;
  TRegistryIniFile& operator=(const TRegistryIniFile&) = delete;

  /// The integer stored as `ident` in `section`: `defaultValue` if the section or the value is
  /// missing or its text is not an integer; throws ERegistryError for data of another type or
  /// longer than 4 bytes. Never creates the section.
  std::int32_t ReadInteger(std::u16string_view section, std::u16string_view ident,
                           std::int32_t defaultValue) const;

  /// ReadInteger with `defaultValue` as 0 or 1; true when the integer is not 0.
  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool defaultValue) const;

  /// Stores `value` as REG_DWORD, or as decimal REG_SZ text when `ident` already is REG_SZ;
  /// creates the section if missing. Throws ERegistryError on failure.
  void WriteInteger(std::u16string_view section, std::u16string_view ident, std::int32_t value);

  /// Stores REG_SZ "0" or "1", replacing a value of any type; creates the section if missing.
  /// Throws ERegistryError on failure.
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);

 private:
  TRegistryStore& store_;
  std::optional<TRegKey> key_;  // empty when the key path could not be opened
};

}  // namespace coil
