// Runs the built coilgen command as a user would and checks what it writes and says.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <memory>

#include "coil/CoilGenerator.h"
#include "render/SculptMap.h"
#include "tools/coilgen/RunProcess.h"
#include "tools/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

TProcessResult Coilgen(const std::vector<std::string>& args, const TProcessOptions& options = {}) {
  return RunProcess(COILGEN_COMMAND, args, options);
}

std::unique_ptr<TSPCtrlState> Generated(TCoilSettings settings, std::int32_t sizeCode) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return record;
}

struct TGridCase {
  std::vector<std::string> args;
  std::int32_t sizeCode;
  TCoilSettings settings;
};

TCoilSettings With(void (*change)(TCoilSettings&)) {
  TCoilSettings s;
  change(s);
  return s;
}

void PrintTo(const TGridCase& c, std::ostream* os) {
  if (c.args.empty()) *os << "(defaults)";
  for (const std::string& arg : c.args) *os << arg << " ";
}

class GridOutput : public testing::TestWithParam<TGridCase> {};

TEST_P(GridOutput, IsTheCoreGeneratorsGridBitForBit) {
  TScratchDir dir;
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--grid", dir.File("grid.bin")});
  const TProcessResult run = Coilgen(args);
  ASSERT_EQ(run.status, 0) << run.err;

  const auto record = Generated(GetParam().settings, GetParam().sizeCode);
  const TGridSize grid = GridSizeForCode(GetParam().sizeCode);
  const std::string bytes = ReadFile(dir.File("grid.bin"));
  ASSERT_EQ(bytes.size(), std::size_t(grid.ProfilePoints) * grid.RowCount * 12);
  const auto points = ParseGrid(bytes);
  std::size_t i = 0;
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v, ++i) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(points[i][c]),
                  std::bit_cast<std::uint32_t>(record->CP[u][v][c]))
            << "CP[" << u << "][" << v << "][" << c << "]";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Coils, GridOutput,
    testing::Values(
        TGridCase{{}, 0, {}}, TGridCase{{"--size", "64x16"}, 1, {}},
        TGridCase{{"--size", "128x8"}, 2, With([](TCoilSettings& s) { s.TotalCoils = 2; })},
        TGridCase{{"--size", "256x4"}, 3, With([](TCoilSettings& s) { s.TotalCoils = 1; })},
        TGridCase{{"--size", "16x64", "--half-turns", "40"}, 4, With([](TCoilSettings& s) {
                    s.TotalCoils = 40;
                  })},
        TGridCase{{"--size", "8x128", "--shape", "hexagon", "--crystallized"},
                  5,
                  With([](TCoilSettings& s) { s.Shape = 4, s.ShapeCrystallized = true; })},
        TGridCase{{"--size=4x256", "--half-turns=168", "--anticlockwise", "--shape", "octagon",
                   "--rotated"},
                  6,
                  With([](TCoilSettings& s) {
                    s.TotalCoils = 168, s.Clockwize = -1, s.Shape = 6, s.ShapeRotated = true;
                  })},
        TGridCase{{"--width-top", "127", "--width-bottom", "0", "--z-top", "255", "--z-bottom", "3",
                   "--diameter-top", "1", "--diameter-bottom", "255", "--half-turns", "18",
                   "--shape", "triangle"},
                  0,
                  With([](TCoilSettings& s) {
                    s.WidthTop = 127, s.WidthBottom = 0, s.ZPosTop = 255, s.ZPosBottom = 3;
                    s.DiameterTop = 1, s.DiameterBottom = 255, s.TotalCoils = 18, s.Shape = 1;
                  })}));

TEST(PngOutput, DecodesToTheCoresSculptMapOfTheGrid) {
  TScratchDir dir;
  const TProcessResult run = Coilgen({"--size", "4x256", "--png", dir.File("map.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  const TDecodedPng png = DecodePng(ReadFile(dir.File("map.png")));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 8u);
  ASSERT_EQ(png.height, 512u);
  ASSERT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
  // The bottom row is the top end's centre point (107/127, 0, -107/127) of the clamped defaults.
  for (std::int32_t x = 0; x < 8; ++x) {
    const std::uint8_t* p = png.image.Pixel(x, 511);
    EXPECT_EQ((std::array{int{p[0]}, int{p[1]}, int{p[2]}}), (std::array{234, 127, 20})) << x;
  }
  const auto record = Generated(TCoilSettings{}, 6);
  EXPECT_EQ(png.image.rgb, SculptMapImage(record->CP, GridSizeForCode(6)).rgb);
}

TEST(ObjOutput, HasAVertexPerPointAQuadPerCellWoundOutwards) {
  for (const char* direction : {"--half-turns=4", "--anticlockwise"}) {
    TScratchDir dir;
    const TProcessResult run = Coilgen({direction, "--obj", dir.File("coil.obj")});
    ASSERT_EQ(run.status, 0) << run.err;
    const TObjMesh mesh = ParseObj(ReadFile(dir.File("coil.obj")));
    ASSERT_TRUE(mesh.ok);
    EXPECT_EQ(mesh.vertices.size(), 33u * 33);
    EXPECT_EQ(mesh.textureCoordinates.size(), 33u * 33);
    EXPECT_EQ(mesh.faces.size(), 32u * 32);
    EXPECT_EQ(ReadFile(dir.File("coil.obj"))
                  .rfind(std::string("# coilgen ") + COILGEN_EXPECTED_VERSION + " --size 32x32", 0),
              0u);
    EXPECT_GT(SignedVolume(mesh), 0.01) << direction;
  }
}

TEST(PreviewOutput, IsAPngOfTheAskedSize) {
  TScratchDir dir;
  ASSERT_EQ(Coilgen({"--preview", dir.File("a.png")}).status, 0);
  ASSERT_EQ(Coilgen({"--preview", dir.File("b.png"), "--preview-size", "300x200"}).status, 0);
  const TDecodedPng a = DecodePng(ReadFile(dir.File("a.png")));
  const TDecodedPng b = DecodePng(ReadFile(dir.File("b.png")));
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ((std::array{a.width, a.height}), (std::array{640u, 480u}));
  EXPECT_EQ((std::array{b.width, b.height}), (std::array{300u, 200u}));
}

TEST(Command, WritesEveryOutputInOneRun) {
  TScratchDir dir;
  const TProcessResult run =
      Coilgen({"--png", dir.File("m.png"), "--obj", dir.File("c.obj"), "--grid", dir.File("g"),
               "--preview", dir.File("p.png"), "--z-top", "20", "--z-bottom", "235"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Entries(), (Entries{"c.obj", "g", "m.png", "p.png"}));
}

TEST(Command, ReportsOnlyTheHeightsThatTheUserGaveAndTheGeneratorMoved) {
  TScratchDir dir;
  // The defaults' heights 0 and 255 lie outside what their width leaves, and are moved quietly.
  const TProcessResult defaults = Coilgen({"--grid", dir.File("g")});
  EXPECT_EQ(defaults.status, 0);
  EXPECT_EQ(defaults.err, "");
  const TProcessResult widened = Coilgen({"--grid", dir.File("g"), "--width-top=127"});
  EXPECT_EQ(widened.err, "");
  const TProcessResult asked = Coilgen({"--grid", dir.File("g"), "--width-top=127", "--z-top=0"});
  EXPECT_EQ(asked.err,
            "coilgen: --z-top 0 lies outside 127..128, the heights that the tube's width 127 "
            "leaves there; using 127\n");
  const TProcessResult both = Coilgen({"--grid", dir.File("g"), "--z-bottom", "250", "--z-top=5"});
  EXPECT_EQ(both.err,
            "coilgen: --z-top 5 lies outside 20..235, the heights that the tube's width 20 leaves "
            "there; using 20\n"
            "coilgen: --z-bottom 250 lies outside 20..235, the heights that the tube's width 20 "
            "leaves there; using 235\n");
  const TProcessResult quiet = Coilgen(
      {"--grid", dir.File("g"), "--width-bottom", "50", "--z-top", "20", "--z-bottom", "205"});
  EXPECT_EQ(quiet.err, "");
}

TEST(Command, HelpAndVersionGoToStandardOutput) {
  const TProcessResult help = Coilgen({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: coilgen [options]\n", 0), 0u);
  EXPECT_NE(help.out.find("--preview-size WxH"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const TProcessResult version = Coilgen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("coilgen ") + COILGEN_EXPECTED_VERSION + "\n");
  EXPECT_EQ(Coilgen({"-h"}).out, help.out);
  EXPECT_EQ(Coilgen({"-V"}).out, version.out);
}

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
  EXPECT_EQ(result.err, run.err);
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
                      "--z-top", "60", "--z-bottom", "195", "--png", "a.png"},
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
             .fileSizeLimit = 4000},
        TRun{.name = "ALinkWhoseTargetCannotGrowIsNamedAsGiven",
             .args = {"--png", "a.png", "--obj", "link"},
             .status = 1,
             .err = "coilgen: cannot write 'link': File too large\n",
             .tree = kLinkToAFile,
             .setup = LinkToAFile,
             .check = RealIsUntouched,
             .fileSizeLimit = 4000},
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
             .err = "coilgen: --png needs a FILE" + kUsage},
        TRun{.name = "AMissingLastValue",
             .args = {"--png"},
             .status = 2,
             .err = "coilgen: --png needs a FILE" + kUsage},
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
             .err = "coilgen: --diameter-top 300 is outside 1..255" + kUsage},
        TRun{.name = "TooManyHalfTurnsForTheSize",
             .args = {"--half-turns", "9", "--png", "a.png", "--size", "64x16"},
             .status = 2,
             .err = "coilgen: --half-turns 9 is outside 1..8 for size 64x16" + kUsage},
        TRun{.name = "NothingToDo",
             .args = {},
             .status = 2,
             .err = "coilgen: nothing to do: give --png, --obj, --grid, --preview or --check" +
                    kUsage}),
    [](const testing::TestParamInfo<TRun>& info) { return info.param.name; });

}  // namespace
}  // namespace coil
