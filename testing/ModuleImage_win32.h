// What a Windows module shows of itself to a program that loads it: the name and the functions
// that it exports, the DLLs that it imports, and its version resource. For the tests of the
// modules that we ship.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coil {

struct TModuleImage {
  std::wstring exportName;            // the export directory's name; empty when there is none
  std::vector<std::wstring> exports;  // the exported functions' names, sorted as the directory is
  std::vector<std::wstring> imports;  // the DLLs that it imports, as it names them
};

/// Reads the headers of a module that is loaded (mapped as an image) at `module`.
TModuleImage ReadModuleImage(HMODULE module);

/// Maps the module file at `path` as an image, without running or binding any of it, and reads
/// its headers. Throws std::runtime_error when it cannot be mapped.
TModuleImage ReadModuleFile(const std::wstring& path);

/// Whether `dll` is one of the system's own DLLs, which every Windows has: the only DLLs that our
/// modules may import.
bool IsSystemDll(std::wstring_view dll);

struct TVersionResource {
  std::wstring fixedFileVersion;     // the numeric file version as "1.2.3.4"
  std::wstring fixedProductVersion;  // and the product version
  std::wstring fileVersion;          // the texts of the first language's string table
  std::wstring productVersion;
  std::wstring originalFilename;
};

/// The version resource of the module file at `path`, as Windows reads it for the file's
/// properties; nothing when the file has none.
std::optional<TVersionResource> ReadVersionResource(const std::wstring& path);

}  // namespace coil
