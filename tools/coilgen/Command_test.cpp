// Runs the built coilgen command as a user would and checks what it writes and says.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <memory>

#include "coil/CoilGenerator.h"
#include "tools/coilgen/RunProcess.h"
#include "tools/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

TProcessResult Coilgen(const std::vector<std::string>& args, const TProcessLimits& limits = {}) {
  return RunProcess(COILGEN_COMMAND, args, limits);
}

std::unique_ptr<TSPCtrlState> Generated(TCoilSettings settings, std::int32_t sizeCode) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return record;
}

std::uint32_t LittleEndianWord(const std::string& bytes, std::size_t offset) {
  std::uint32_t word = 0;
  for (int b = 0; b < 4; ++b) {
    word |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + b])} << (8 * b);
  }
  return word;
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
  std::size_t offset = 0;
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      for (int c = 0; c < 3; ++c, offset += 4) {
        ASSERT_EQ(LittleEndianWord(bytes, offset),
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

TEST(PngOutput, DecodesToTheSculptMapOfTheGrid) {
  TScratchDir dir;
  const TProcessResult run = Coilgen({"--size", "4x256", "--png", dir.File("map.png")});
  ASSERT_EQ(run.status, 0) << run.err;
  const TDecodedPng png = DecodePng(ReadFile(dir.File("map.png")));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 5u);
  ASSERT_EQ(png.height, 257u);
  ASSERT_EQ(png.bitDepth, 8);
  ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);

  // Row 0 is the top end's centre point (107/127, 0, -107/127) of the clamped defaults.
  for (std::int32_t u = 0; u < 5; ++u) {
    const std::uint8_t* p = png.image.Pixel(u, 0);
    EXPECT_EQ((std::array{int{p[0]}, int{p[1]}, int{p[2]}}), (std::array{234, 127, 20})) << u;
  }
  const auto record = Generated(TCoilSettings{}, 6);
  for (std::int32_t v = 0; v < 257; ++v) {
    for (std::int32_t u = 0; u < 5; ++u) {
      for (int c = 0; c < 3; ++c) {
        const double scaled = std::round(127.0 * record->CP[u][v][c] + 127.0);
        ASSERT_EQ(png.image.Pixel(u, v)[c], std::clamp(scaled, 0.0, 255.0))
            << "pixel " << u << "," << v << " channel " << c;
      }
    }
  }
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

TEST(Command, ReportsTheHeightsThatTheGeneratorMoved) {
  TScratchDir dir;
  const TProcessResult run = Coilgen({"--grid", dir.File("g")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "coilgen: the default --z-top 0 lies outside 20..235, the heights that the tube's "
            "width 20 leaves there; using 20\n"
            "coilgen: the default --z-bottom 255 lies outside 20..235, the heights that the "
            "tube's width 20 leaves there; using 235\n");
  const TProcessResult asked = Coilgen({"--grid", dir.File("g"), "--width-top=127", "--z-top=0"});
  EXPECT_EQ(asked.err.rfind("coilgen: --z-top 0 lies outside 127..128, the heights that the "
                            "tube's width 127 leaves there; using 127\n",
                            0),
            0u)
      << asked.err;
  const TProcessResult quiet = Coilgen(
      {"--grid", dir.File("g"), "--width-bottom", "50", "--z-top", "20", "--z-bottom", "205"});
  EXPECT_EQ(quiet.err, "");
}

TEST(Command, CheckWarnsOfOverlappingTurnsAndStillSucceeds) {
  TScratchDir dir;
  const TProcessResult fine = Coilgen({"--check", "--z-top=20", "--z-bottom=235"});
  EXPECT_EQ(fine.status, 0);
  EXPECT_EQ(fine.err, "");
  const TProcessResult tight =
      Coilgen({"--check", "--half-turns", "18", "--width-top", "60", "--width-bottom", "60",
               "--z-top", "60", "--z-bottom", "195", "--png", dir.File("m.png")});
  EXPECT_EQ(tight.status, 0);
  EXPECT_EQ(tight.err.rfind("coilgen: warning: neighbouring turns overlap from 0.00 to 8.00 turns "
                            "along the coil: at worst the tube is 60.0 wide where the turns are "
                            "15.0 apart (steps of 1/127)\n",
                            0),
            0u)
      << tight.err;
  EXPECT_TRUE(FileExists(dir.File("m.png")));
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
}

// A failing run: its status, its one line on standard error, and no file left in the directory.
struct TFailure {
  std::vector<std::string> args;  // "@" stands for the scratch directory
  int status;
  std::string message;  // likewise
  long fileSizeLimit = 0;
};

void PrintTo(const TFailure& f, std::ostream* os) {
  for (const std::string& arg : f.args) *os << arg << " ";
  if (f.fileSizeLimit) *os << "(files up to " << f.fileSizeLimit << " bytes)";
}

class FailingRun : public testing::TestWithParam<TFailure> {};

TEST_P(FailingRun, SaysWhyInOneLineAndLeavesNoFile) {
  TScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("taken.png").c_str(), 0755), 0);
  const auto expand = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != text.npos;) text.replace(at, 1, dir.Path());
    return text;
  };
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(expand(arg));
  const TProcessResult run = Coilgen(args, {GetParam().fileSizeLimit});
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, "coilgen: " + expand(GetParam().message) + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Entries(), Entries{"taken.png"});
}

// The arguments after heights that the generator keeps, so that standard error holds the failure
// alone.
std::vector<std::string> Args(std::initializer_list<const char*> args) {
  std::vector<std::string> all{"--z-top", "20", "--z-bottom", "235"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailingRun,
    testing::Values(
        TFailure{Args({"--png", "@/a.png", "--frobnicate"}), 2,
                 "unknown option '--frobnicate' (see coilgen --help)"},
        TFailure{Args({"--png", "@/a.png", "--width-top", "wide"}), 2,
                 "--width-top: 'wide' is not a whole number (see coilgen --help)"},
        TFailure{Args({"--png", "@/a.png", "--diameter-top", "300"}), 2,
                 "--diameter-top 300 is outside 1..255 (see coilgen --help)"},
        TFailure{Args({"--half-turns", "9", "--png", "@/a.png", "--size", "64x16"}), 2,
                 "--half-turns 9 is outside 1..8 for size 64x16 (see coilgen --help)"},
        TFailure{Args({"--png"}), 2, "--png needs a value: FILE (see coilgen --help)"},
        TFailure{Args({}), 2,
                 "nothing to do: give --png, --obj, --grid, --preview or --check (see coilgen "
                 "--help)"},
        TFailure{Args({"--png", "@/a.png", "--obj", "@/missing/c.obj"}), 1,
                 "cannot write '@/missing/c.obj': No such file or directory"},
        TFailure{Args({"--obj", "@/c.obj", "--png", "@/taken.png"}), 1,
                 "cannot write '@/taken.png': Is a directory"},
        TFailure{Args({"--png", "@/a.png", "--obj", "@/c.obj"}), 1,
                 "cannot write '@/c.obj': File too large", 4000}));

}  // namespace
}  // namespace coil
