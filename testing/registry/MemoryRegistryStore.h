// TMemoryRegistryStore: a registry in memory for tests. It keeps keys and values with their types
// and raw bytes as the registry does (names compared without regard to ASCII case), counts the keys
// that are open, can be told to fail chosen calls, and lets a test put and inspect raw values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/RegistryStore.h"

namespace coil {

/// A value as the registry holds it: a type tag and bytes, nothing checked.
struct TRegValue {
  TRegValueType type = kRegNone;
  std::vector<std::uint8_t> data;
  bool operator==(const TRegValue&) const = default;
};

/// The store operations that a test can make fail.
enum class TRegOperation { Any, CreateKey, OpenKey, QueryValue, SetValue };

class TMemoryRegistryStore final : public TRegistryStore {
 public:
  TMemoryRegistryStore();
  ~TMemoryRegistryStore() override;
  TMemoryRegistryStore(const TMemoryRegistryStore&) = delete;
  TMemoryRegistryStore& operator=(const TMemoryRegistryStore&) = delete;

  TRegStatus CreateKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) override;
  TRegStatus OpenKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) override;
  TRegStatus QueryValue(TRegKey key, std::u16string_view name, TRegValueType& type,
                        std::uint8_t* data, std::uint32_t& size) override;
  TRegStatus SetValue(TRegKey key, std::u16string_view name, TRegValueType type,
                      const std::uint8_t* data, std::uint32_t size) override;
  TRegStatus CloseKey(TRegKey key) override;

  /// Makes every later call of `operation` (of every one for Any) fail with `status`, changing
  /// nothing; a non-empty `name` limits that to calls on that subkey path or value name.
  void FailCalls(TRegOperation operation, std::u16string_view name = {},
                 TRegStatus status = kErrorAccessDenied);

  /// The number of keys opened or created and not yet closed.
  std::size_t OpenKeyCount() const;

  /// Whether the key at `path` (below the current user's hive, backslash-separated) exists.
  bool KeyExists(std::u16string_view path) const;

  /// Sets value `name` of the key at `path` to exactly `type` and `data`, creating the key path.
  void PutValue(std::u16string_view path, std::u16string_view name, TRegValueType type,
                std::vector<std::uint8_t> data);

  /// The value `name` of the key at `path`; nothing if the key or the value does not exist.
  std::optional<TRegValue> GetValue(std::u16string_view path, std::u16string_view name) const;

  /// The names of the values of the key at `path`, ordered without regard to ASCII case; empty if
  /// there is no such key.
  std::vector<std::u16string> ValueNames(std::u16string_view path) const;

 private:
  struct TNode;
  struct TFault {
    TRegOperation operation;
    std::u16string name;
    TRegStatus status;
  };

  TNode* Find(TRegKey key) const;
  std::optional<TRegStatus> InjectedFailure(TRegOperation operation,
                                            std::u16string_view name) const;
  TRegKey Open(TNode* node);

  std::unique_ptr<TNode> root_;  // the current user's hive
  std::map<std::uintptr_t, TNode*> open_;
  std::uintptr_t nextHandle_ = 1;
  std::vector<TFault> faults_;
};

}  // namespace coil
