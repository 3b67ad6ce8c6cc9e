// Runs the built coilgen command as a user would and checks what it writes and says, on every
// platform; Command_posix_test.cpp and Command_win32_test.cpp hold what the file systems differ in.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "formats/DaeWriter.h"
#include "formats/GltfWriter.h"
#include "formats/StlWriter.h"
#include "inspect/LevelError.h"
#include "mesh/CoilMesh.h"
#include "render/CoilPicture.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMap.h"
#include "testing/CoilgenCommand.h"
#include "testing/GeneratedRecord.h"
#include "testing/LittleEndian.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"
#include "text/SignificantText.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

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

  const auto record = GeneratedRecord(GetParam().settings, GetParam().sizeCode);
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
                  })},
        // Beyond what a sculpt map holds: the grid keeps the generator's coordinates.
        TGridCase{{"--diameter-top=255", "--diameter-bottom=255", "--width-top=100",
                   "--width-bottom=100"},
                  0,
                  With([](TCoilSettings& s) {
                    s.DiameterTop = s.DiameterBottom = 255, s.WidthTop = s.WidthBottom = 100;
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
  ASSERT_EQ(png.colourType, kPngColourTypeRgb);
  // The bottom row is the top end's centre point (107/127, 0, -107/127) of the clamped defaults.
  for (std::int32_t x = 0; x < 8; ++x) {
    const std::uint8_t* p = png.image.Pixel(x, 511);
    EXPECT_EQ((std::array{int{p[0]}, int{p[1]}, int{p[2]}}), (std::array{234, 127, 20})) << x;
  }
  const auto record = GeneratedRecord(TCoilSettings{}, 6);
  EXPECT_EQ(png.image.rgb, SculptMapImage(record->CP, GridSizeForCode(6)).rgb);
}

// What a map cannot hold is said whenever one is written, and is a fault that --check finds.
TEST(PngOutput, SaysWhatTheMapCannotHoldAndCheckCountsIt) {
  const std::vector<std::string> fat = {"--diameter-top=255", "--diameter-bottom=255",
                                        "--width-top=100", "--width-bottom=100"};
  const std::vector<std::string> noWidth = {"--width-top=0", "--width-bottom=0"};
  const std::string flattens =
      "coilgen: warning: the sculpt map flattens 399 of the grid's 1089 points onto the faces of "
      "its cube: x by up to 50.5, y by up to 46.0 (steps of 1/127); a diameter and a width that "
      "add up to 254 or less at each end keep it whole\n";
  // So fat a tube also meets the next turn, which --check says first.
  const std::string overlaps =
      "coilgen: warning: neighbouring turns overlap from 0.00 to 1.00 turns along the coil: at "
      "worst the tube is 100.0 wide where the turns are 27.5 apart (steps of 1/127)\n";
  const std::string noArea =
      "coilgen: warning: the sculpt map's surface area is 0.0000, below the 0.002 that the viewer "
      "shows: it shows its placeholder sphere instead (a tube of no width has no surface)\n";
  const struct {
    std::vector<std::string> coil;
    std::vector<std::string> outputs;
    int status;
    std::string err;
  } cases[] = {
      {fat, {"--png", "map.png"}, 0, flattens},
      {fat, {"--check"}, 3, overlaps + flattens},
      {fat, {"--png", "map.png", "--check"}, 3, overlaps + flattens},
      {fat, {"--grid", "grid", "--obj", "coil.obj"}, 0, ""},
      {noWidth, {"--png", "map.png"}, 0, noArea},
      {noWidth, {"--check", "--grid", "grid"}, 3, noArea},
      // As far as the map reaches: the diameter and the width add up to 254 at both ends.
      {{"--diameter-top=234", "--diameter-bottom=227", "--width-bottom=27"},
       {"--png", "map.png", "--check"},
       0,
       ""},
  };
  for (const auto& c : cases) {
    TScratchDir dir;
    std::vector<std::string> args = c.coil;
    for (const std::string& arg : c.outputs) {
      args.push_back(arg.rfind("--", 0) == 0 ? arg : dir.File(arg));  // files in the scratch dir
    }
    const TProcessResult run = Coilgen(args);
    std::string given;
    for (const std::string& arg : c.coil) given += arg + " ";
    for (const std::string& arg : c.outputs) given += arg + " ";
    EXPECT_EQ(run.status, c.status) << given;
    EXPECT_EQ(WithoutLevels(run.err), c.err) << given;
    // The outputs are written all the same; the map as it is, flattened.
    for (const std::string& arg : c.outputs) {
      if (arg.rfind("--", 0) != 0) {
        EXPECT_TRUE(FileExists(dir.File(arg))) << given << arg;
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

TEST(MeshOutputs, AreTheMeshWritersBytesWrittenAsTheOtherOutputsAre) {
  TScratchDir dir;
  const std::vector<std::string> coil{"--size", "16x64", "--shape", "square", "--scale", "2.5"};
  std::vector<std::string> args = coil;
  args.insert(args.end(), {"--stl", dir.File("c.stl"), "--gltf", dir.File("c.glb"), "--dae",
                           dir.File("c.dae")});
  const TProcessResult run = Coilgen(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  TCoilSettings settings;
  settings.Shape = 2;
  const auto record = GeneratedRecord(settings, 4);
  const TCoilMesh mesh = BuildCoilMesh(*record, settings);
  const std::string generator = std::string("coilgen ") + COILGEN_EXPECTED_VERSION;
  EXPECT_TRUE(ReadFile(dir.File("c.glb")) == FormatGlb(mesh, 2.5, generator));
  EXPECT_EQ(ReadFile(dir.File("c.dae")), FormatDae(mesh, 2.5, generator));
  // Compared as a whole, without printing bytes of no meaning.
  EXPECT_TRUE(ReadFile(dir.File("c.stl")) ==
              FormatStl(mesh, 2.5,
                        generator + ": 16x64, 2 turns clockwise, square, width 20, z 20 to 235"));

  // To standard output, byte for byte; and never two of them into one file.
  args = coil;
  args.insert(args.end(), {"--dae", "-"});
  EXPECT_EQ(Coilgen(args).out, ReadFile(dir.File("c.dae")));
  const TProcessResult same = Coilgen({"--stl", dir.File("x"), "--gltf", dir.File("x")});
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("name the same file"), std::string::npos) << same.err;
  EXPECT_FALSE(FileExists(dir.File("x")));
}

// --check says, for each of the viewer's levels and the physics shape, its points, its share of
// the grid's volume, and whether its mesh crosses itself or the viewer shows its sphere; that
// changes no exit status: eight half turns, whose lower levels cross themselves, end with 0, a
// tube of no width with 3 for its map, as without the levels.
// The lines of --check, with their figures as patterns: "E" stands for an error in metres, "N"
// for one in pixels, each a number of three significant figures.
std::vector<std::regex> LinePatterns(const std::vector<std::string>& lines) {
  std::vector<std::regex> patterns;
  for (std::string line : lines) {
    std::string pattern;
    for (const char c : line) {
      if (c == 'E' || c == 'N') {
        pattern += "[0-9]+(\\.[0-9]+)?";
      } else if (std::string_view("().%*+?[]{}|^$\\").find(c) != std::string_view::npos) {
        (pattern += '\\') += c;
      } else {
        pattern += c;
      }
    }
    patterns.emplace_back(pattern);
  }
  return patterns;
}

// Each line of `err` matches its pattern, and there are as many.
void ExpectLines(const std::string& err, const std::vector<std::string>& lines) {
  const std::vector<std::regex> patterns = LinePatterns(lines);
  std::vector<std::string> said;
  for (std::size_t at = 0; at < err.size();) {
    const std::size_t end = std::min(err.find('\n', at), err.size());
    said.push_back(err.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(said.size(), patterns.size()) << err;
  for (std::size_t i = 0; i < said.size(); ++i) {
    EXPECT_TRUE(std::regex_match(said[i], patterns[i])) << said[i] << "\n  against " << lines[i];
  }
}

TEST(CheckOutput, SaysWhatTheConsumersBuildOfTheMapAtEachLevel) {
  // A 1 m prim at the viewer's default detail: high to 4.50 m, medium to 17.0, low to 31.5.
  const TProcessResult clear = Coilgen({"--check"});
  EXPECT_EQ(clear.status, 0);
  ExpectLines(
      clear.err,
      {"coilgen: level high: 1089 points (33 x 33), 99.5% of the grid's volume, from 0 to "
       "4.50 m, off by E m",
       "coilgen: level medium: 289 points (17 x 17), 88.3% of the grid's volume, from 4.50 "
       "to 17.0 m, off by E m, N px",
       "coilgen: level low: 81 points (9 x 9), 47.3% of the grid's volume, from 17.0 to "
       "31.5 m, off by E m, N px",
       "coilgen: level lowest: 49 points (7 x 7), 20.6% of the grid's volume, beyond 31.5 "
       "m, off by E m, N px",
       "coilgen: level physics: 1089 points (33 x 33), 99.5% of the grid's volume, off by E "
       "m",
       "coilgen: advice: at size 8x128 the levels that the viewer draws from afar are off "
       "by N px at worst, against N px at 32x32 (--size 8x128)"});
  EXPECT_EQ(Coilgen({"--grid", "-"}).err, "");  // without --check, nothing

  const TProcessResult turns = Coilgen({"--check", "--half-turns", "8"});
  EXPECT_EQ(turns.status, 0);
  ExpectLines(
      turns.err.substr(0, turns.err.find("coilgen: advice")),
      {"coilgen: level high: 1089 points (33 x 33), 99.5% of the grid's volume, from 0 to "
       "4.50 m, off by E m",
       "coilgen: level medium: 289 points (17 x 17), 61.1% of the grid's volume, from 4.50 "
       "to 17.0 m, off by E m, N px",
       "coilgen: level low: 81 points (9 x 9), -8.2% of the grid's volume, its mesh "
       "crosses itself, from 17.0 to 31.5 m, off by E m, N px",
       "coilgen: level lowest: 49 points (7 x 7), -12.0% of the grid's volume, its mesh "
       "crosses itself, beyond 31.5 m, off by E m, N px",
       "coilgen: level physics: 1089 points (33 x 33), 99.5% of the grid's volume, off by E "
       "m"});

  const TProcessResult noWidth = Coilgen({"--check", "--width-top", "0", "--width-bottom", "0"});
  EXPECT_EQ(noWidth.status, 3);
  const std::string sphere =
      ", the grid encloses nothing, shown as the viewer's sphere (its surface area 0.0000 lies "
      "outside 0.002..384)";
  const std::string levels = noWidth.err.substr(noWidth.err.find("coilgen: level"));
  ExpectLines(
      levels.substr(0, levels.find("coilgen: advice")),
      {"coilgen: level high: 1089 points (33 x 33)" + sphere + ", from 0 to 4.50 m, off by E m",
       "coilgen: level medium: 289 points (17 x 17)" + sphere +
           ", from 4.50 to 17.0 m, off by E m, N px",
       "coilgen: level low: 81 points (9 x 9)" + sphere + ", from 17.0 to 31.5 m, off by E m, N px",
       "coilgen: level lowest: 49 points (7 x 7), the grid encloses nothing, beyond 31.5 m, "
       "off by E m, N px",
       "coilgen: level physics: 1089 points (33 x 33), the grid encloses nothing, off by E "
       "m"});
}

// The prim's size and the viewer's detail move the distances as the viewer's rule does: a prim
// twice the size is drawn at each level from about twice as far, a detail of 2 from about 2.25
// times as far, and the error on the screen of a prim past the near boost stays as it is.
TEST(CheckOutput, GivesTheDistancesOfThePrimAndTheDetailAsked) {
  ExpectLines(
      Coilgen({"--check", "--prim-size", "2", "--lod-factor", "2"}).err,
      {"coilgen: level high: 1089 points (33 x 33), 99.5% of the grid's volume, from 0 to "
       "20.3 m, off by E m",
       "coilgen: level medium: 289 points (17 x 17), 88.3% of the grid's volume, from 20.3 "
       "to 76.4 m, off by E m, N px",
       "coilgen: level low: 81 points (9 x 9), 47.3% of the grid's volume, from 76.4 to 142 "
       "m, off by E m, N px",
       "coilgen: level lowest: 49 points (7 x 7), 20.6% of the grid's volume, beyond 142 m, "
       "off by E m, N px",
       "coilgen: level physics: 1089 points (33 x 33), 99.5% of the grid's volume, off by E "
       "m",
       "coilgen: advice: at size 8x128 the levels that the viewer draws from afar are off "
       "by N px at worst, against N px at 32x32 (--size 8x128)"});
  // Off by as much of the prim on a prim of any size: the metres scale, the pixels stay (but for
  // the viewer's rounding of the sizes and distances to centimetres).
  const auto figures = [](const std::vector<std::string>& args) {
    const std::string err = Coilgen(args).err;
    const std::size_t line = err.find("level medium: ");
    const std::size_t off = err.find("off by ", line) + 7;
    const std::size_t px = err.find(" m, ", off) + 4;
    return std::pair{std::stod(err.substr(off)), std::stod(err.substr(px))};
  };
  const auto [metres, pixels] = figures({"--check"});
  const auto [tenMetres, tenPixels] = figures({"--check", "--prim-size", "10"});
  EXPECT_NEAR(tenMetres, 10 * metres, 0.01 * tenMetres);
  EXPECT_NEAR(tenPixels, pixels, 0.01 * pixels);
}

// On a map that is not square the viewer splits each level's budget of vertices by the map's
// proportions: --check names each level's columns (around the tube) by its rows (along the coil).
TEST(CheckOutput, NamesEachLevelsColumnsByRowsOnAMapThatIsNotSquare) {
  const struct {
    const char* size;
    std::vector<std::string> levels;  // each line up to its "(C x R)"
  } cases[] = {
      {"64x16",
       {"high: 1105 points (65 x 17)", "medium: 297 points (33 x 9)", "low: 85 points (17 x 5)",
        "lowest: 50 points (10 x 5)", "physics: 1105 points (65 x 17)"}},
      {"16x64",
       {"high: 1105 points (17 x 65)", "medium: 297 points (9 x 33)", "low: 85 points (5 x 17)",
        "lowest: 50 points (5 x 10)", "physics: 1105 points (17 x 65)"}},
  };
  for (const auto& c : cases) {
    const TProcessResult run = Coilgen({"--check", "--size", c.size});
    EXPECT_EQ(run.status, 0) << c.size;
    std::vector<std::string> levels;
    for (std::size_t at = run.err.find("coilgen: level "); at != std::string::npos;
         at = run.err.find("coilgen: level ", at + 1)) {
      const std::size_t from = at + std::strlen("coilgen: level ");
      levels.push_back(run.err.substr(from, run.err.find(')', from) + 1 - from));
    }
    EXPECT_EQ(levels, c.levels) << c.size << "\n" << run.err;
  }
}

// On a map that is not square each level's figures are its own: the error that --check prints
// for each level is the one measured of that level's mesh, at 64x16 and at 16x64, to three
// significant figures.
TEST(CheckOutput, GivesEachLevelsOwnFiguresOnAMapThatIsNotSquare) {
  for (const std::int32_t code : {1, 4}) {
    const TProcessResult run = Coilgen({"--check", "--size", SizeLabel(code)});
    TCoilSettings settings;
    const auto record = std::make_unique<TSPCtrlState>();
    GenerateCoil(*record, settings, code);
    const TGridSize grid = GridSizeForCode(code);
    TConsumerMeshes meshes;
    BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes, false);
    const TCoilFigures figures = LevelFigures(meshes, TCoilSurface(settings, TPrimScale{}));
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const std::string level =
          "coilgen: level " + std::string(InfoOf(figures[i].level).name) + ": ";
      const std::size_t line = run.err.find(level);
      ASSERT_NE(line, std::string::npos) << run.err;
      const std::string text = run.err.substr(line, run.err.find('\n', line) - line);
      EXPECT_NE(text.find("off by " + SignificantText(*figures[i].errorMetres) + " m"),
                std::string::npos)
          << text;
      if (figures[i].errorPixels) {
        EXPECT_NE(text.find(SignificantText(*figures[i].errorPixels) + " px"), std::string::npos)
            << text;
      }
    }
  }
}

// --as writes every output but the map from the consumer's points: the grid file and the OBJ its
// points, the preview its picture, the meshes it closed and, at the viewer's levels, shaded by
// the viewer's normals. The map stays the grid's.
TEST(AsOutput, WritesEveryOutputButTheMapFromTheConsumersPoints) {
  const auto record = GeneratedRecord(TCoilSettings{}, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes, false);
  const std::string generator = std::string("coilgen ") + COILGEN_EXPECTED_VERSION;
  for (const TLevel level : {TLevel::Medium, TLevel::Physics}) {
    const TLevelMesh& mesh = meshes.At(level);
    const std::string name(InfoOf(level).name);
    TScratchDir dir;
    const TProcessResult run =
        Coilgen({"--as", name, "--grid", dir.File("g"), "--obj", dir.File("c.obj"), "--png",
                 dir.File("m.png"), "--preview", dir.File("p.png"), "--preview-size", "160x120",
                 "--gltf", dir.File("c.glb"), "--stl", dir.File("c.stl"), "--height", "40"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << name;

    const std::vector<std::array<float, 3>> points = ParseGrid(ReadFile(dir.File("g")));
    ASSERT_EQ(points.size(), static_cast<std::size_t>(mesh.Vertices())) << name;
    for (std::int32_t u = 0, i = 0; u < mesh.grid.ProfilePoints; ++u) {
      for (std::int32_t v = 0; v < mesh.grid.RowCount; ++v, ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(points[i][c], mesh.CP()[u][v][c]) << name;
      }
    }
    const std::string obj = ReadFile(dir.File("c.obj"));
    EXPECT_EQ(obj.substr(0, obj.find('\n')).substr(obj.find(" --as ")), " --as " + name);
    EXPECT_EQ(ParseObj(obj).vertices.size(), points.size());
    EXPECT_EQ(DecodePng(ReadFile(dir.File("m.png"))).image.rgb,
              SculptMapImage(record->CP, grid).rgb);
    EXPECT_EQ(DecodePng(ReadFile(dir.File("p.png"))).image.rgb,
              RenderCoilPicture({.points = mesh.CP(),
                                 .grid = mesh.grid,
                                 .view = TView{},
                                 .width = 160,
                                 .height = 120,
                                 .look = LevelLook(mesh, record->CP, grid)})
                  .rgb)
        << name;
    const TCoilMesh closed = InfoOf(level).physics
                                 ? BuildCoilMesh(mesh.CP(), mesh.grid, TProfileSides{})
                                 : BuildCoilMesh(mesh.CP(), mesh.grid, mesh.normals);
    EXPECT_TRUE(ReadFile(dir.File("c.glb")) ==
                FormatGlb(closed, 40 / MeshHeight(closed), generator))
        << name;
    EXPECT_EQ(ReadFile(dir.File("c.stl")).substr(0, 80).find(generator + ": 32x32, " + name), 0u);
  }
}

// The STL's 80 bytes say what wrote it and the coil, in whole items, the most telling first.
TEST(MeshOutputs, StlHeaderNamesTheCoilInWholeItems) {
  TScratchDir dir;
  const std::string version = std::string("coilgen ") + COILGEN_EXPECTED_VERSION + ": ";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "32x32, 2 turns clockwise, circle, width 20, z 20 to 235"},
      {{"--size", "4x256", "--half-turns", "167", "--anticlockwise", "--shape", "heptagon",
        "--rotated", "--crystallized"},
       "4x256, 83.5 turns anticlockwise, heptagon rotated crystallized"},
      {{"--half-turns", "1", "--width-top", "60", "--width-bottom", "10", "--rotated"},
       "32x32, 0.5 turns clockwise, circle, width 60 to 10, z 60 to 245"},
  };
  for (const auto& [coil, described] : cases) {
    std::vector<std::string> args = coil;
    args.insert(args.end(), {"--stl", dir.File("c.stl"), "--height", "40"});
    ASSERT_EQ(Coilgen(args).status, 0);
    std::string header = ReadFile(dir.File("c.stl")).substr(0, 80);
    header.erase(header.find_last_not_of(' ') + 1);
    EXPECT_EQ(header, version + described);
  }
}

// --height sizes the mesh outputs along the coil's axis, which glTF calls y.
TEST(MeshOutputs, TakeTheHeightGiven) {
  TScratchDir dir;
  ASSERT_EQ(Coilgen({"--half-turns", "3", "--width-top", "0", "--stl", dir.File("c.stl"), "--gltf",
                     dir.File("c.glb"), "--height", "40"})
                .status,
            0);
  const std::string stl = ReadFile(dir.File("c.stl"));
  float low = 1e9f, high = -1e9f;
  for (std::size_t t = 0; t < LittleEndianUint32(stl, 80); ++t) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const float z = LittleEndianFloat(stl, 84 + 50 * t + 12 + 12 * corner + 8);
      low = std::min(low, z);
      high = std::max(high, z);
    }
  }
  EXPECT_NEAR(high - low, 40.0, 1e-4);
  const std::string glb = ReadFile(dir.File("c.glb"));
  const std::string bounds = "\"min\":[";
  const std::size_t min = glb.find(bounds), max = glb.find("\"max\":[");
  ASSERT_NE(min, std::string::npos);
  ASSERT_NE(max, std::string::npos);
  const auto second = [&](std::size_t at) {
    return std::strtod(glb.c_str() + glb.find(',', at) + 1, nullptr);
  };
  EXPECT_NEAR(second(max) - second(min), 40.0, 1e-4);
}

// On a prim the meshes stand where the viewer puts the map's points: every coordinate is
// (p / 255 - 0.5) times the prim's side for a channel p of the map, in metres, or in millimetres
// in an STL, which says nothing of its size.
TEST(MeshOutputs, StandOnThePrimWhereTheViewerPutsTheMapsPoints) {
  TScratchDir dir;
  const std::array<double, 3> prim{2, 1, 0.5};
  const TProcessResult run = Coilgen({"--shape", "hexagon", "--stl", dir.File("c.stl"), "--dae",
                                      dir.File("c.dae"), "--prim-size", "2,1,0.5"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string stl = ReadFile(dir.File("c.stl"));
  const std::size_t triangles = LittleEndianUint32(stl, 80);
  ASSERT_GT(triangles, 0u);
  for (std::size_t t = 0; t < triangles; ++t) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
      for (std::size_t k = 0; k < 3; ++k) {
        const double metres = LittleEndianFloat(stl, 84 + 50 * t + 12 + 12 * corner + 4 * k) / 1000;
        const double p = 255 * (metres / prim[k] + 0.5);
        ASSERT_NEAR(p, std::round(p), 2e-3) << "triangle " << t;
        ASSERT_GE(p, -1e-3);
        ASSERT_LE(p, 255 + 1e-3);
      }
    }
  }
  // The COLLADA's first position, in metres.
  const std::string dae = ReadFile(dir.File("c.dae"));
  const std::size_t list = dae.find('>', dae.find("<float_array id=\"coil-positions-array\"")) + 1;
  char* end = nullptr;
  for (std::size_t k = 0; k < 3; ++k) {
    const double metres = std::strtod(k ? end : dae.c_str() + list, &end);
    const double p = 255 * (metres / prim[k] + 0.5);
    EXPECT_NEAR(p, std::round(p), 1e-3);
  }
}

TEST(MeshOutputs, WarnWhenTheCoilEnclosesNothing) {
  TScratchDir dir;
  const TProcessResult run =
      Coilgen({"--size", "256x4", "--half-turns", "1", "--dae", dir.File("flat.dae")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.err,
      "coilgen: warning: the coil encloses no volume (a tube of width 0, or the one ring of "
      "size 256x4), so its mesh is flat or empty: a printer or a mesh upload cannot use it\n");
  EXPECT_TRUE(FileExists(dir.File("flat.dae")));
  // The other outputs do not need the mesh, and say nothing of it.
  EXPECT_EQ(Coilgen({"--size", "256x4", "--obj", dir.File("flat.obj")}).err, "");
}

// A command line and what it ends with: its exit status and what it says on standard error.
struct TStatusRun {
  std::string name;
  std::vector<std::string> args;
  int status = 0;
  std::string err{};
  std::string mesh{};  // a mesh output to write as well, e.g. "--stl"
};

void PrintTo(const TStatusRun& run, std::ostream* os) {
  for (const std::string& arg : run.args) *os << arg << " ";
}

class CommandRun : public testing::TestWithParam<TStatusRun> {};

TEST_P(CommandRun, EndsWithItsStatusAndMessage) {
  TScratchDir dir;
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--grid", dir.File("g")});
  if (!GetParam().mesh.empty()) args.insert(args.end(), {GetParam().mesh, dir.File("m")});
  const TProcessResult run = Coilgen(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(WithoutLevels(run.err), GetParam().err);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Entries(), (GetParam().mesh.empty() ? Entries{"g"} : Entries{"g", "m"}));
}

// Only the heights that the user gave and the generator moved are reported: the defaults' 0 and
// 255 lie outside what their width leaves, and are moved quietly. --check warns of the coil that
// the generator builds, with the heights it moved.
INSTANTIATE_TEST_SUITE_P(
    Runs, CommandRun,
    testing::Values(
        TStatusRun{"DefaultsMovedQuietly", {}},
        TStatusRun{"AWidthMovesTheDefaultsQuietly", {"--width-top=127"}},
        TStatusRun{
            "AGivenHeightThatIsMoved",
            {"--width-top=127", "--z-top=0"},
            0,
            "coilgen: --z-top 0 lies outside 127..128, the heights that the tube's width 127 "
            "leaves there; using 127\n"},
        TStatusRun{
            "BothGivenHeightsMoved",
            {"--z-bottom", "250", "--z-top=5"},
            0,
            "coilgen: --z-top 5 lies outside 20..235, the heights that the tube's width 20 leaves "
            "there; using 20\n"
            "coilgen: --z-bottom 250 lies outside 20..235, the heights that the tube's width 20 "
            "leaves there; using 235\n"},
        TStatusRun{"GivenHeightsWithinTheirBand",
                   {"--width-bottom", "50", "--z-top", "20", "--z-bottom", "205"}},
        TStatusRun{
            "CheckOfACoilThatItsMovedHeightsPackTogether",
            {"--check", "--half-turns", "8", "--width-top", "45", "--width-bottom", "45"},
            3,
            "coilgen: warning: neighbouring turns overlap from 0.00 to 3.00 turns along the coil: "
            "at worst the tube is 45.0 wide where the turns are 41.2 apart (steps of 1/127)\n"
            "coilgen: warning: the sculpt map flattens 15 of the grid's 1089 points onto the faces "
            "of its cube: x by up to 1.5 (steps of 1/127); a diameter and a width that add up to "
            "254 or less at each end keep it whole\n"},
        // A mesh of turns that run into each other passes through itself: said whenever a mesh
        // is written, and only --check changes the status.
        TStatusRun{
            "AMeshOfTurnsThatOverlap",
            {"--half-turns", "8", "--width-top", "45", "--width-bottom", "45"},
            0,
            "coilgen: warning: neighbouring turns overlap from 0.00 to 3.00 turns along the coil: "
            "at worst the tube is 45.0 wide where the turns are 41.2 apart (steps of 1/127)\n"
            "coilgen: warning: so the mesh passes through itself there, which a printer cannot "
            "make\n",
            "--gltf"},
        TStatusRun{"AMeshOfTurnsThatOverlapChecked",
                   {"--check", "--half-turns", "8", "--width-top", "45", "--width-bottom", "45"},
                   3,
                   "coilgen: warning: neighbouring turns overlap from 0.00 to 3.00 turns along "
                   "the coil: at worst the tube is 45.0 wide where the turns are 41.2 apart (steps "
                   "of 1/127)\n"
                   "coilgen: warning: so the mesh passes through itself there, which a printer "
                   "cannot make\n"
                   "coilgen: warning: the sculpt map flattens 15 of the grid's 1089 points onto "
                   "the faces of its cube: x by up to 1.5 (steps of 1/127); a diameter and a width "
                   "that add up to 254 or less at each end keep it whole\n",
                   "--dae"},
        // A slicer reads an STL in millimetres: one at the grid's own size says how tall it is.
        TStatusRun{"AnStlAtTheGridsOwnSize",
                   {},
                   0,
                   "coilgen: note: the STL is 1.85 units tall (the grid's own size), and a slicer "
                   "reads them as millimetres: give --height 40 for a coil 40 mm tall, or --scale "
                   "F\n",
                   "--stl"},
        TStatusRun{"AnStlGivenAHeight", {"--height", "40"}, 0, "", "--stl"},
        TStatusRun{"AnStlGivenAScale", {"--scale", "1"}, 0, "", "--stl"},
        TStatusRun{"AGltfAtTheGridsOwnSize", {}, 0, "", "--gltf"},
        // A tube as wide as the turns are apart, 51 steps, touches them: no overlap.
        TStatusRun{
            "CheckOfTurnsThatTouch",
            {"--check", "--width-top", "51", "--width-bottom", "51", "--diameter-top", "120",
             "--diameter-bottom", "120", "--half-turns", "6", "--z-top", "0", "--z-bottom", "255"},
            0,
            "coilgen: --z-top 0 lies outside 51..204, the heights that the tube's width 51 leaves "
            "there; using 51\n"
            "coilgen: --z-bottom 255 lies outside 51..204, the heights that the tube's width 51 "
            "leaves there; using 204\n"},
        TStatusRun{
            "CheckOfATubeAStepWiderThanTheTurnsAreApart",
            {"--check", "--width-top", "52", "--width-bottom", "52", "--diameter-top", "120",
             "--diameter-bottom", "120", "--half-turns", "4", "--z-top", "60", "--z-bottom", "162"},
            3,
            "coilgen: warning: neighbouring turns overlap from 0.00 to 1.00 turns along the coil: "
            "at worst the tube is 52.0 wide where the turns are 51.0 apart (steps of 1/127)\n"}),
    [](const testing::TestParamInfo<TStatusRun>& run) { return run.param.name; });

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

}  // namespace
}  // namespace coil
