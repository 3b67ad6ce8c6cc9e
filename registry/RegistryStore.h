// TRegistryStore: the few registry operations that TRegistryIniFile needs, shaped like their
// advapi32 counterparts (status codes, key handles, value types and the byte-count rules of
// RegQueryValueExW), so that the real registry and an in-memory one for tests fit behind it alike.
// Names of keys and values are UTF-16, as the registry keeps them.
#pragma once

#include <cstdint>
#include <string_view>

namespace coil {

/// A registry status code: 0 on success, otherwise a Windows system error code.
using TRegStatus = std::int32_t;
inline constexpr TRegStatus kErrorSuccess = 0;
inline constexpr TRegStatus kErrorFileNotFound = 2;
inline constexpr TRegStatus kErrorAccessDenied = 5;
inline constexpr TRegStatus kErrorInvalidHandle = 6;
inline constexpr TRegStatus kErrorInvalidParameter = 87;
inline constexpr TRegStatus kErrorMoreData = 234;

/// The type tag that the registry keeps with each value.
using TRegValueType = std::uint32_t;
inline constexpr TRegValueType kRegNone = 0;
inline constexpr TRegValueType kRegSz = 1;
inline constexpr TRegValueType kRegExpandSz = 2;
inline constexpr TRegValueType kRegBinary = 3;
inline constexpr TRegValueType kRegDword = 4;
inline constexpr TRegValueType kRegDwordBigEndian = 5;
inline constexpr TRegValueType kRegMultiSz = 7;
inline constexpr TRegValueType kRegQword = 11;

/// An opened key, opaque to everyone but the store that handed it out.
enum class TRegKey : std::uintptr_t {};
/// The current user's hive, always open; never closed.
inline constexpr TRegKey kCurrentUserKey = static_cast<TRegKey>(0x80000001u);

/// The registry operations, as one small table of functions.
class TRegistryStore {
 public:
  virtual ~TRegistryStore() = default;

  /// Opens `subKey` (a backslash-separated path) below `parent` with full access, creating it and
  /// every missing key on its path; on success `result` holds a key to be closed with CloseKey.
  virtual TRegStatus CreateKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) = 0;

  /// Opens the existing `subKey` below `parent` for reading its values, creating nothing;
  /// kErrorFileNotFound if it does not exist.
  virtual TRegStatus OpenKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) = 0;

  /// Gives the type of value `name` of `key` and, in `size`, its data's byte count. With `data`
  /// null only those are reported; otherwise `size` is the capacity of `data` on entry, and the
  /// bytes are copied when they fit, else kErrorMoreData. kErrorFileNotFound if no such value.
  virtual TRegStatus QueryValue(TRegKey key, std::u16string_view name, TRegValueType& type,
                                std::uint8_t* data, std::uint32_t& size) = 0;

  /// Creates or replaces value `name` of `key` with `type` and the `size` bytes at `data`.
  virtual TRegStatus SetValue(TRegKey key, std::u16string_view name, TRegValueType type,
                              const std::uint8_t* data, std::uint32_t size) = 0;

  /// Releases `key`, which is invalid afterwards.
  virtual TRegStatus CloseKey(TRegKey key) = 0;
};

}  // namespace coil
