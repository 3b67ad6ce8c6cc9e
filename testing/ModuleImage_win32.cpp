#include "testing/ModuleImage_win32.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <stdexcept>

namespace coil {
namespace {

// The names in a module's headers are 8-bit texts.
std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
  if (length > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  return wide;
}

std::wstring VersionText(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
         std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
}

}  // namespace

TModuleImage ReadModuleImage(HMODULE module) {
  // A module mapped as an image resource comes with its low bits set as a mark.
  const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) &
                                                   ~static_cast<ULONG_PTR>(3));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const auto& directories = nt->OptionalHeader.DataDirectory;
  const auto name = [base](DWORD rva) { return Widen(reinterpret_cast<const char*>(base + rva)); };

  TModuleImage image;
  if (const IMAGE_DATA_DIRECTORY& entry = directories[IMAGE_DIRECTORY_ENTRY_EXPORT];
      entry.VirtualAddress != 0) {
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    image.exportName = name(exports->Name);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) image.exports.push_back(name(names[i]));
  }
  if (const IMAGE_DATA_DIRECTORY& entry = directories[IMAGE_DIRECTORY_ENTRY_IMPORT];
      entry.VirtualAddress != 0) {
    for (const auto* import =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + entry.VirtualAddress);
         import->Name != 0; ++import) {
      image.imports.push_back(name(import->Name));
    }
  }
  return image;
}

TModuleImage ReadModuleFile(const std::wstring& path) {
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    throw std::runtime_error("cannot map the module, error " + std::to_string(GetLastError()));
  }
  TModuleImage image = ReadModuleImage(module);
  FreeLibrary(module);
  return image;
}

bool IsSystemDll(std::wstring_view dll) {
  static constexpr const wchar_t* kSystemDlls[] = {L"kernel32.dll", L"user32.dll",   L"gdi32.dll",
                                                   L"comctl32.dll", L"advapi32.dll", L"msvcrt.dll",
                                                   L"shell32.dll",  L"ole32.dll"};
  const std::wstring name(dll);
  return std::any_of(std::begin(kSystemDlls), std::end(kSystemDlls),
                     [&](const wchar_t* system) { return _wcsicmp(name.c_str(), system) == 0; });
}

std::optional<TVersionResource> ReadVersionResource(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return std::nullopt;

  const auto query = [&data](const std::wstring& block, UINT* length) -> void* {
    void* value = nullptr;
    return VerQueryValueW(data.data(), block.c_str(), &value, length) ? value : nullptr;
  };
  TVersionResource version;
  UINT length = 0;
  if (const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query(L"\\", &length))) {
    version.fixedFileVersion = VersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    version.fixedProductVersion = VersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  }
  const auto* translation = static_cast<const WORD*>(query(L"\\VarFileInfo\\Translation", &length));
  if (translation && length >= 2 * sizeof(WORD)) {
    wchar_t table[32];
    swprintf(table, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    const auto text = [&](const wchar_t* name) {
      const auto* value = static_cast<const wchar_t*>(query(table + std::wstring(name), &length));
      return value ? std::wstring(value) : std::wstring();
    };
    version.fileVersion = text(L"FileVersion");
    version.productVersion = text(L"ProductVersion");
    version.originalFilename = text(L"OriginalFilename");
  }
  return version;
}

}  // namespace coil
