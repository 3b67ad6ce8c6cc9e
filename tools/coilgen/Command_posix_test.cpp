// The coilgen command on a POSIX file system: links, permissions, devices, pipes, full devices
// and files that cannot grow, with the command lines that are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "testing/CoilgenCommand.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

// What the scratch directory holds before a run.
void MakeFile(const TScratchDir& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir.File(name), std::ios::binary) << bytes;
}
// sub/real holds "old"; link leads to it.
void LinkToAFile(const TScratchDir& dir) {
  mkdir(dir.File("sub").c_str(), 0755);
  MakeFile(dir, "sub/real", "old");
  symlink("sub/real", dir.File("link").c_str());
}
// link leads to sub/new, which does not exist.
void LinkToNothing(const TScratchDir& dir) {
  mkdir(dir.File("sub").c_str(), 0755);
  symlink("sub/new", dir.File("link").c_str());
}
void FileOnlyItsOwnerAndGroupRead(const TScratchDir& dir) {
  MakeFile(dir, "a.png", "old");
  chmod(dir.File("a.png").c_str(), 0640);
}
void Folder(const TScratchDir& dir) {
  mkdir(dir.File("taken.png").c_str(), 0755);
}
void Pipe(const TScratchDir& dir) {
  mkfifo(dir.File("pipe").c_str(), 0644);
}

// What a file holds after the run.
bool IsPng(const TScratchDir& dir, const std::string& name) {
  return DecodePng(ReadFile(dir.File(name))).ok;
}
void RealIsAPng(const TScratchDir& dir) {
  EXPECT_TRUE(IsPng(dir, "sub/real"));
}
void NewIsAPng(const TScratchDir& dir) {
  EXPECT_TRUE(IsPng(dir, "sub/new"));
}
void RealIsUntouched(const TScratchDir& dir) {
  EXPECT_EQ(ReadFile(dir.File("sub/real")), "old");
}
void APngIsUntouched(const TScratchDir& dir) {
  EXPECT_EQ(ReadFile(dir.File("a.png")), "old");
  struct stat info;
  ASSERT_EQ(stat(dir.File("a.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}
void APngKeptItsPermissions(const TScratchDir& dir) {
  EXPECT_TRUE(IsPng(dir, "a.png"));
  struct stat info;
  ASSERT_EQ(stat(dir.File("a.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A command line run in a scratch directory: its exit status, what it says on standard error and
// begins standard output with, and everything the directory holds afterwards.
struct TRun {
  std::string name{};
  std::vector<std::string> args{};
  int status = 0;
  std::string err{};             // exactly
  Entries tree{};                // as TScratchDir::Tree lists it
  std::string out{};             // what standard output starts with; empty: nothing at all
  std::string standardOutput{};  // a file in place of the captured standard output
  void (*setup)(const TScratchDir&) = nullptr;
  void (*check)(const TScratchDir&) = nullptr;
  long fileSizeLimit = 0;
};

void PrintTo(const TRun& run, std::ostream* os) {
  for (const std::string& arg : run.args) *os << arg << " ";
  if (!run.standardOutput.empty()) *os << "> " << run.standardOutput;
}

class CommandLine : public testing::TestWithParam<TRun> {};

TEST_P(CommandLine, EndsWithItsStatusMessageAndFiles) {
  const TRun& run = GetParam();
  TScratchDir dir;
  if (run.setup) run.setup(dir);
  const TProcessResult result =
      Coilgen(run.args, {run.fileSizeLimit, dir.Path(), run.standardOutput});
  EXPECT_EQ(result.status, run.status);
  EXPECT_EQ(WithoutLevels(result.err), run.err);
  if (run.out.empty()) {
    EXPECT_EQ(result.out, "");
  } else {
    EXPECT_EQ(result.out.substr(0, run.out.size()), run.out);
  }
  EXPECT_EQ(dir.Tree(), run.tree);
  if (run.check) run.check(dir);
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
const std::string kUsage = " (see coilgen --help)\n";
// A file size limit that the default coil's map (4 kB) fits and its OBJ (90 kB) does not.
constexpr long kSizeLimit = 16000;
const Entries kLinkToAFile{"link -> sub/real", "sub/", "sub/real"};
const std::string kOverlap =
    "coilgen: warning: neighbouring turns overlap from 0.00 to 8.00 turns along the coil: at "
    "worst the tube is 60.0 wide where the turns are 15.0 apart (steps of 1/127)\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLine,
    testing::Values(
        // Writing files.
        TRun{.name = "DefaultsPrintNothing", .args = {"--png", "a.png"}, .tree = {"a.png"}},
        TRun{.name = "MinusIsStandardOutput",
             .args = {"--png", "-", "--obj", "c.obj"},
             .tree = {"c.obj"},
             .out = kPngSignature},
        TRun{.name = "ALinkIsFollowed",
             .args = {"--png", "link"},
             .tree = kLinkToAFile,
             .setup = LinkToAFile,
             .check = RealIsAPng},
        TRun{.name = "ALinkToNothingCreatesItsTarget",
             .args = {"--png", "link"},
             .tree = {"link -> sub/new", "sub/", "sub/new"},
             .setup = LinkToNothing,
             .check = NewIsAPng},
        TRun{.name = "AFileKeepsItsPermissions",
             .args = {"--png", "a.png"},
             .tree = {"a.png"},
             .setup = FileOnlyItsOwnerAndGroupRead,
             .check = APngKeptItsPermissions},
        TRun{.name = "TheDeviceOfStandardOutputIsWritten",
             .args = {"--png", "/dev/null", "--obj", "c.obj"},
             .tree = {"c.obj"},
             .standardOutput = "/dev/null"},
        TRun{.name = "CaseDoesNotMatterInNames",
             .args = {"--size", "32X32", "--shape", "Hexagon", "--png", "a.png"},
             .tree = {"a.png"}},
        TRun{.name = "DoubleDashEndsTheOptions",
             .args = {"--png", "a.png", "--"},
             .tree = {"a.png"}},
        TRun{.name = "ShortHelp", .args = {"-h"}, .out = "Usage: coilgen [options]\n"},
        TRun{.name = "ShortVersion", .args = {"-V"}, .out = "coilgen "},
        // --check.
        TRun{.name = "CheckOfACleanCoil",
             .args = {"--check", "--z-top=20", "--z-bottom=235", "--png", "a.png"},
             .tree = {"a.png"}},
        TRun{.name = "CheckWithAnOverlapWritesAndEndsWith3",
             .args = {"--check", "--half-turns", "18", "--width-top", "60", "--width-bottom", "60",
                      "--z-top", "60", "--z-bottom", "195", "--diameter-top", "194",
                      "--diameter-bottom", "194", "--png", "a.png"},
             .status = 3,
             .err = kOverlap,
             .tree = {"a.png"}},
        // Outputs that cannot be written.
        TRun{.name = "AFolder",
             .args = {"--obj", "c.obj", "--png", "taken.png"},
             .status = 1,
             .err = "coilgen: cannot write 'taken.png': it is a directory\n",
             .tree = {"taken.png/"},
             .setup = Folder},
        TRun{.name = "ADeviceThatIsNotStandardOutput",
             .args = {"--png", "/dev/null"},
             .status = 1,
             .err = "coilgen: cannot write '/dev/null': it is a device, not a file (give - for "
                    "standard output)\n"},
        TRun{.name = "APipe",
             .args = {"--png", "pipe"},
             .status = 1,
             .err = "coilgen: cannot write 'pipe': it is not a regular file\n",
             .tree = {"pipe"},
             .setup = Pipe},
        TRun{.name = "AMissingFolder",
             .args = {"--png", "a.png", "--obj", "missing/c.obj"},
             .status = 1,
             .err = "coilgen: cannot write 'missing/c.obj': No such file or directory\n"},
        TRun{.name = "AFileThatCannotGrow",
             .args = {"--png", "a.png", "--obj", "c.obj"},
             .status = 1,
             .err = "coilgen: cannot write 'c.obj': File too large\n",
             .fileSizeLimit = kSizeLimit},
        TRun{.name = "ALinkWhoseTargetCannotGrowIsNamedAsGiven",
             .args = {"--png", "a.png", "--obj", "link"},
             .status = 1,
             .err = "coilgen: cannot write 'link': File too large\n",
             .tree = kLinkToAFile,
             .setup = LinkToAFile,
             .check = RealIsUntouched,
             .fileSizeLimit = kSizeLimit},
        // With standard output among the outputs, nothing reaches it either.
        TRun{.name = "MinusAndAFolder",
             .args = {"--png", "-", "--obj", "taken.png"},
             .status = 1,
             .err = "coilgen: cannot write 'taken.png': it is a directory\n",
             .tree = {"taken.png/"},
             .setup = Folder},
        TRun{.name = "MinusAndAMissingFolder",
             .args = {"--obj", "missing/c.obj", "--png", "-"},
             .status = 1,
             .err = "coilgen: cannot write 'missing/c.obj': No such file or directory\n"},
        TRun{.name = "MinusAndAFileThatCannotGrow",
             .args = {"--png", "-", "--obj", "link"},
             .status = 1,
             .err = "coilgen: cannot write 'link': File too large\n",
             .tree = kLinkToAFile,
             .setup = LinkToAFile,
             .check = RealIsUntouched,
             .fileSizeLimit = kSizeLimit},
        TRun{.name = "HelpToAFullDevice",
             .args = {"--help"},
             .status = 1,
             .err = "coilgen: cannot write to standard output: No space left on device\n",
             .standardOutput = "/dev/full"},
        TRun{.name = "MinusToAFullDevice",
             .args = {"--png", "-", "--obj", "c.obj"},
             .status = 1,
             .err = "coilgen: cannot write to standard output: No space left on device\n",
             .standardOutput = "/dev/full"},
        TRun{.name = "MinusToAFullDeviceLeavesAnOldFileAsItWas",
             .args = {"--obj", "a.png", "--png", "-"},
             .status = 1,
             .err = "coilgen: cannot write to standard output: No space left on device\n",
             .tree = {"a.png"},
             .standardOutput = "/dev/full",
             .setup = FileOnlyItsOwnerAndGroupRead,
             .check = APngIsUntouched},
        // Outputs that clash.
        TRun{.name = "TwoSpellingsOfOneFile",
             .args = {"--png", "a.png", "--obj", "./a.png"},
             .status = 2,
             .err = "coilgen: --png 'a.png' and --obj './a.png' name the same file\n"},
        TRun{.name = "OneNameTwice",
             .args = {"--png", "a", "--preview", "a"},
             .status = 2,
             .err = "coilgen: --png 'a' and --preview 'a' name the same file\n"},
        TRun{.name = "ALinkAndItsTarget",
             .args = {"--png", "link", "--preview", "sub/real"},
             .status = 2,
             .err = "coilgen: --png 'link' and --preview 'sub/real' name the same file\n",
             .tree = kLinkToAFile,
             .setup = LinkToAFile,
             .check = RealIsUntouched},
        TRun{.name = "TwoOutputsToStandardOutput",
             .args = {"--png", "-", "--obj", "-"},
             .status = 2,
             .err = "coilgen: --png and --obj both write to standard output; one output at most "
                    "can\n"},
        // Command lines that cannot be run.
        TRun{.name = "AMissingValue",
             .args = {"--png", "--obj", "c.obj"},
             .status = 2,
             .err = "coilgen: --png: 1 required FILE missing" + kUsage},
        TRun{.name = "AMissingLastValue",
             .args = {"--png"},
             .status = 2,
             .err = "coilgen: --png: 1 required FILE missing" + kUsage},
        TRun{.name = "AnArgumentAfterDoubleDash",
             .args = {"--", "--png", "a.png"},
             .status = 2,
             .err = "coilgen: unexpected argument '--png'" + kUsage},
        TRun{.name = "AnUnknownOption",
             .args = {"--png", "a.png", "--frobnicate"},
             .status = 2,
             .err = "coilgen: unknown option '--frobnicate'" + kUsage},
        TRun{.name = "NotANumber",
             .args = {"--png", "a.png", "--width-top", "wide"},
             .status = 2,
             .err = "coilgen: --width-top: 'wide' is not a whole number" + kUsage},
        TRun{.name = "OutOfRange",
             .args = {"--png", "a.png", "--diameter-top", "300"},
             .status = 2,
             .err = "coilgen: --diameter-top: 300 is outside 1..255" + kUsage},
        TRun{.name = "TooManyHalfTurnsForTheSize",
             .args = {"--half-turns", "9", "--png", "a.png", "--size", "64x16"},
             .status = 2,
             .err = "coilgen: --half-turns: 9 is outside 1..8 for size 64x16" + kUsage},
        TRun{.name = "NothingToDo",
             .args = {},
             .status = 2,
             .err = "coilgen: nothing to do: give --png, --obj, --stl, --gltf, --dae, --grid, "
                    "--preview or --check" +
                    kUsage}),
    [](const testing::TestParamInfo<TRun>& tested) { return tested.param.name; });

}  // namespace
}  // namespace coil
