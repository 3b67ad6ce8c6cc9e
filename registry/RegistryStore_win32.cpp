// The advapi32 store: each operation is the registry call of the same name, with names copied to
// zero-terminated wide strings and key handles passed through as they are.
#include "registry/RegistryStore_win32.h"

#include <windows.h>

#include <string>

#include "text/WideText_win32.h"

namespace coil {
namespace {

HKEY ToHkey(TRegKey key) {
  return key == kCurrentUserKey ? HKEY_CURRENT_USER
                                : reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(key));
}

TRegKey FromHkey(HKEY key) {
  return static_cast<TRegKey>(reinterpret_cast<std::uintptr_t>(key));
}

class TWin32RegistryStore final : public TRegistryStore {
 public:
  TRegStatus CreateKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) override {
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExW(ToHkey(parent), WideText(std::u16string(subKey)), 0,
                                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) result = FromHkey(key);
    return status;
  }

  TRegStatus OpenKey(TRegKey parent, std::u16string_view subKey, TRegKey& result) override {
    HKEY key = nullptr;
    const LSTATUS status =
        RegOpenKeyExW(ToHkey(parent), WideText(std::u16string(subKey)), 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) result = FromHkey(key);
    return status;
  }

  TRegStatus QueryValue(TRegKey key, std::u16string_view name, TRegValueType& type,
                        std::uint8_t* data, std::uint32_t& size) override {
    DWORD valueType = REG_NONE;
    DWORD byteCount = size;
    const LSTATUS status = RegQueryValueExW(ToHkey(key), WideText(std::u16string(name)), nullptr,
                                            &valueType, data, &byteCount);
    type = valueType;
    size = byteCount;
    return status;
  }

  TRegStatus SetValue(TRegKey key, std::u16string_view name, TRegValueType type,
                      const std::uint8_t* data, std::uint32_t size) override {
    return RegSetValueExW(ToHkey(key), WideText(std::u16string(name)), 0, type, data, size);
  }

  TRegStatus CloseKey(TRegKey key) override { return RegCloseKey(ToHkey(key)); }
};

}  // namespace

TRegistryStore& Win32RegistryStore() {
  static TWin32RegistryStore store;
  return store;
}

}  // namespace coil
