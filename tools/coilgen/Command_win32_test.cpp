// The coilgen command on Windows: names in any script, from cmd.exe as from a program; the
// standard output in binary; devices, folders and the spellings of one file.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"
#include "testing/CoilgenCommand.h"
#include "testing/GeneratedRecord.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"
#include "text/Utf8Text_win32.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

// The built command, beside this test program.
std::string CommandFile() {
  wchar_t path[MAX_PATH];
  const std::wstring program(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
  return Utf8(program.substr(0, program.find_last_of(L'\\') + 1)) + COILGEN_COMMAND;
}

const std::string kNonAscii = "\xC4\x89\xC5\x9D\xF0\x9F\x8C\x80";  // ĉŝ and a cyclone, U+1F300

// A name typed at the prompt reaches the file system as the user typed it.
TEST(CommandOnWindows, TakesANonAsciiNameFromCmd) {
  TScratchDir dir;
  ASSERT_TRUE(
      CopyFileW(Utf16(CommandFile()).c_str(), Utf16(dir.File("coilgen.exe")).c_str(), TRUE));
  const std::string name = kNonAscii + ".png";
  const TProcessResult run =
      RunProcess("cmd.exe", {"/c", "coilgen.exe --png " + name}, {0, dir.Path(), ""});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.Entries(), (Entries{"coilgen.exe", name}));
  EXPECT_TRUE(DecodePng(ReadFile(dir.File(name))).ok);
}

// Standard output takes the bytes as they are: a text mode would write the signature's line
// feed as CR LF.
TEST(CommandOnWindows, WritesTheMapToStandardOutputInBinary) {
  const TProcessResult run = Coilgen({"--png", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const TDecodedPng png = DecodePng(run.out);
  ASSERT_TRUE(png.ok);
  const auto record = GeneratedRecord(TCoilSettings{}, 0);
  EXPECT_EQ(png.image.rgb, SculptMapImage(record->CP, GridSizeForCode(0)).rgb);
}

void MakeFolder(const TScratchDir& dir, const std::string& name) {
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File(name)).c_str(), nullptr));
}
void MakeFile(const TScratchDir& dir, const std::string& name) {
  const HANDLE file = CreateFileW(Utf16(dir.File(name)).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "old", 3, &written, nullptr);
  CloseHandle(file);
}

// A command line run in a scratch folder: its exit status, what it says on standard error, and
// everything the folder holds afterwards.
struct TRun {
  std::string name{};
  std::vector<std::string> args{};
  int status = 0;
  std::string err{};
  Entries tree{};
  std::string setupFolder{};     // made before the run
  std::string setupFile{};       // made before the run, holding "old"
  std::string standardOutput{};  // a file of the folder in place of the captured output
  std::string pngFile{};         // a file that must hold a PNG afterwards
};

void PrintTo(const TRun& run, std::ostream* os) {
  for (const std::string& arg : run.args) *os << arg << " ";
}

class CommandLineOnWindows : public testing::TestWithParam<TRun> {};

TEST_P(CommandLineOnWindows, EndsWithItsStatusMessageAndFiles) {
  const TRun& run = GetParam();
  TScratchDir dir;
  if (!run.setupFolder.empty()) MakeFolder(dir, run.setupFolder);
  if (!run.setupFile.empty()) MakeFile(dir, run.setupFile);
  const TProcessResult result = Coilgen(
      run.args, {0, dir.Path(), run.standardOutput.empty() ? "" : dir.File(run.standardOutput)});
  EXPECT_EQ(result.status, run.status);
  EXPECT_EQ(result.err, run.err);
  EXPECT_EQ(dir.Tree(), run.tree);
  if (!run.pngFile.empty()) {
    EXPECT_TRUE(DecodePng(ReadFile(dir.File(run.pngFile))).ok);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLineOnWindows,
    testing::Values(
        TRun{.name = "ReplacesAFile",
             .args = {"--png", "a.png"},
             .tree = {"a.png"},
             .setupFile = "a.png",
             .pngFile = "a.png"},
        TRun{.name = "WritesIntoAFolderByEitherSlash",
             .args = {"--png", "sub\\a.png", "--obj", "sub/c.obj"},
             .tree = {"sub/", "sub/a.png", "sub/c.obj"},
             .setupFolder = "sub",
             .pngFile = "sub/a.png"},
        TRun{.name = "NamesANonAsciiFolderInUtf8",
             .args = {"--png", kNonAscii},
             .status = 1,
             .err = "coilgen: cannot write '" + kNonAscii + "': it is a directory\n",
             .tree = {kNonAscii + "/"},
             .setupFolder = kNonAscii},
        TRun{.name = "ADevice",
             .args = {"--png", "NUL"},
             .status = 1,
             .err = "coilgen: cannot write 'NUL': it is a device, not a file (give - for standard "
                    "output)\n"},
        TRun{.name = "AMissingFolder",
             .args = {"--png", "a.png", "--obj", "missing\\c.obj"},
             .status = 1,
             .err = "coilgen: cannot write 'missing\\c.obj': " +
                    SystemMessage(ERROR_PATH_NOT_FOUND) + "\n"},
        TRun{.name = "TwoCasesOfOneName",
             .args = {"--png", "a.png", "--obj", "A.PNG"},
             .status = 2,
             .err = "coilgen: --png 'a.png' and --obj 'A.PNG' name the same file\n"},
        TRun{.name = "TheFileThatStandardOutputIsOpenOn",
             .args = {"--png", "-", "--obj", "out.png"},
             .status = 2,
             .err = "coilgen: --png '-' and --obj 'out.png' name the same file\n",
             .tree = {"out.png"},
             .standardOutput = "out.png"}),
    [](const testing::TestParamInfo<TRun>& tested) { return tested.param.name; });

}  // namespace
}  // namespace coil
