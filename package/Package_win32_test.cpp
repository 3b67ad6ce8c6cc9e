// The package as a Windows user unpacks it (the package_unpack test unpacks it into unpacked/
// beside this program): its modules as Windows sees them, its texts, and the file that removes
// Coil's settings from the registry, and coilgen.exe run from there.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PackageContents.h"
#include "host/PluginLibrary_win32.h"
#include "testing/ModuleImage_win32.h"
#include "testing/SettingsKey.h"

namespace coil {
namespace {

std::wstring Unpacked(const std::wstring& name) {
  return ProgramFolder() + L"unpacked\\" + name;
}

// A file name as a test name: its letters and digits, the rest as underscores.
std::string TestName(const wchar_t* file) {
  std::string name;
  for (const wchar_t* c = file; *c; ++c) name += iswalnum(*c) && *c < 128 ? char(*c) : '_';
  return name;
}
const auto kFileNames = [](const testing::TestParamInfo<const wchar_t*>& info) {
  return TestName(info.param);
};

// Each module imports nothing but the system's DLLs; a plug-in exports the plug-in functions under
// its own file name, a program nothing; each has a version resource of the project's version that
// names its own file.
class PackageModule : public testing::TestWithParam<const wchar_t*> {};

TEST_P(PackageModule, ExportsImportsAndVersionResource) {
  const std::wstring name = GetParam();
  const TModuleImage image = ReadModuleFile(Unpacked(name));
  const bool plugin = name.ends_with(L".plg");
  EXPECT_EQ(image.exportName, plugin ? name : L"");
  EXPECT_EQ(image.exports, plugin ? kPluginExports : std::vector<std::wstring>{});
  EXPECT_FALSE(image.imports.empty());
  for (const std::wstring& dll : image.imports) EXPECT_TRUE(IsSystemDll(dll)) << dll;

  const auto version = ReadVersionResource(Unpacked(name));
  ASSERT_TRUE(version);
  const std::wstring fixed = std::wstring(kProjectVersion) + L".0";
  EXPECT_EQ(version->fixedFileVersion, fixed);
  EXPECT_EQ(version->fixedProductVersion, fixed);
  EXPECT_EQ(version->fileVersion, kProjectVersion);
  EXPECT_EQ(version->productVersion, kProjectVersion);
  EXPECT_EQ(version->originalFilename, name);
}

INSTANTIATE_TEST_SUITE_P(Package, PackageModule, testing::ValuesIn(kPackageModules), kFileNames);

// The unpacked plug-in loads as the host loads it and gives its menu text.
TEST(PackagePlugin, LoadsAndNamesItself) {
  const TPluginLibrary plugin(Unpacked(L"Coil.plg"));
  EXPECT_STREQ(plugin.Name(), L"Coil");
}

// Notepad before Windows 10 shows a text with bare line feeds as one line.
class PackageText : public testing::TestWithParam<const wchar_t*> {};

TEST_P(PackageText, HasWindowsLineEndings) {
  std::ifstream file(std::filesystem::path(Unpacked(GetParam())), std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  ASSERT_TRUE(text.ends_with("\r\n"));
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Package, PackageText, testing::ValuesIn(kPackageTexts), kFileNames);

// RemoveCoilSettings.reg, imported as a user imports it, deletes Coil's key with its values and
// subkeys and nothing else: its parent keeps its values and its sibling stays.
constexpr wchar_t kSiblingKey[] = L"" COIL_TEST_PARENT_KEY "\\Other Plugin";

struct TImport {
  const char* name;
  const wchar_t* command;  // followed by the file's quoted path
};
const TImport kImports[] = {
    {"Regedit", L"regedit.exe /s"},  // what a double click runs, without its questions
    {"RegImport", L"reg.exe import"},
};

void SetDword(const wchar_t* key, const wchar_t* name, DWORD value) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value),
            ERROR_SUCCESS);
}

// The value, or nothing when the key or the value is missing.
std::optional<DWORD> Dword(const wchar_t* key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool KeyExists(const wchar_t* key) {
  HKEY opened;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// Runs `commandLine` and gives its exit code, or -1 when it did not start or end within 60 s.
// Its standard output goes to `standardOutput` when that is an inheritable handle.
long long RunProgram(std::wstring commandLine, HANDLE standardOutput = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (standardOutput) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = standardOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, standardOutput != nullptr,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
    return -1;
  }
  DWORD exitCode = 0;
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &exitCode);
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? exitCode : -1;
}

// The unpacked coilgen.exe runs and prints the project's version on its standard output, which
// goes into a file rather than a pipe: a pipe stays open while any process that inherited it does.
TEST(PackageCoilgen, PrintsTheProjectsVersion) {
  const std::wstring outputFile = ProgramFolder() + L"coilgen-version.txt";
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE output =
      CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  const long long status = RunProgram(L"\"" + Unpacked(L"coilgen.exe") + L"\" --version", output);
  CloseHandle(output);
  std::ifstream file(std::filesystem::path(outputFile), std::ios::binary);
  const std::string printed(std::istreambuf_iterator<char>(file), {});
  file.close();
  DeleteFileW(outputFile.c_str());
  EXPECT_EQ(status, 0);
  const std::wstring version = kProjectVersion;
  EXPECT_EQ(printed, "coilgen " + std::string(version.begin(), version.end()) + "\n");
}

class RemoveSettingsFile : public testing::TestWithParam<TImport> {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW); }
};

TEST_P(RemoveSettingsFile, DeletesCoilsKeyAndNothingElse) {
  SetDword(kTestParentKeyW, L"Editor", 1);
  SetDword(kTestSettingsKeyW, L"Width Top", 20);
  SetDword((std::wstring(kTestSettingsKeyW) + L"\\Below").c_str(), L"Value", 3);
  SetDword(kSiblingKey, L"Width Top", 4);

  const std::wstring file = Unpacked(L"RemoveCoilSettings.reg");
  EXPECT_EQ(RunProgram(std::wstring(GetParam().command) + L" \"" + file + L"\""), 0);

  EXPECT_FALSE(KeyExists(kTestSettingsKeyW));
  EXPECT_EQ(Dword(kTestParentKeyW, L"Editor"), 1u);
  EXPECT_EQ(Dword(kSiblingKey, L"Width Top"), 4u);
}

INSTANTIATE_TEST_SUITE_P(Package, RemoveSettingsFile, testing::ValuesIn(kImports),
                         [](const testing::TestParamInfo<TImport>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace coil
