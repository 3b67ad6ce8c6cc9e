// The mesh files that the built coilgen writes, read by tools that nobody here wrote: admesh for
// STL, the Khronos glTF validator for glTF, xmllint with the COLLADA 1.4.1 schema and Assimp for
// COLLADA. One table of coils; each tool reads the whole table in as few runs as it allows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "coil/CoilGenerator.h"
#include "mesh/CoilMesh.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"
#include "tools/coilgen/Options.h"

namespace coil {
namespace {

struct TCoilCase {
  std::string name;
  std::vector<std::string> args;
};

// The seven sizes, every shape, both directions, rotated and crystallized, ends of no width,
// and a scale.
const std::vector<TCoilCase>& Cases() {
  static const std::vector<TCoilCase> cases{
      {"defaults", {}},
      {"triangle_64x16_anticlockwise",
       {"--size", "64x16", "--shape", "triangle", "--anticlockwise"}},
      {"square_128x8_rotated",
       {"--size", "128x8", "--shape", "square", "--rotated", "--half-turns", "2"}},
      {"triangle_128x8_crystallized",
       {"--size", "128x8", "--shape", "triangle", "--crystallized", "--anticlockwise",
        "--half-turns", "2"}},
      {"one_ring_256x4", {"--size", "256x4"}},
      {"pentagon_16x64_crystallized",
       {"--size", "16x64", "--shape", "pentagon", "--crystallized", "--half-turns", "20"}},
      {"hexagon_8x128_rotated_crystallized_anticlockwise",
       {"--size", "8x128", "--shape", "hexagon", "--rotated", "--crystallized", "--anticlockwise",
        "--half-turns", "60"}},
      {"octagon_4x256", {"--size", "4x256", "--shape", "octagon", "--half-turns", "100"}},
      {"heptagon_crystallized_tapering",
       {"--shape", "heptagon", "--crystallized", "--width-top", "60", "--width-bottom", "10"}},
      {"octagon_64x16_rotated_crystallized",
       {"--size", "64x16", "--shape", "octagon", "--rotated", "--crystallized"}},
      {"square_pointed_top", {"--shape", "square", "--width-top", "0", "--half-turns", "6"}},
      {"no_width", {"--width-top", "0", "--width-bottom", "0"}},
      {"scaled_to_40mm", {"--scale", "21.617"}},
  };
  return cases;
}

// What a case's mesh must be: its triangles, and the volume of the grid's cells, each cell's two
// halvings averaged, computed from the generator's grid without the mesh.
struct TExpected {
  std::size_t triangles;
  double volume;
};

double Tet(const float* a, const float* b, const float* c) {
  const double ax = a[0], ay = a[1], az = a[2], bx = b[0], by = b[1], bz = b[2];
  const double cx = c[0], cy = c[1], cz = c[2];
  return (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
}

TExpected Expected(const TCoilCase& c) {
  std::vector<std::string_view> args(c.args.begin(), c.args.end());
  args.push_back("--check");
  const TParseResult parsed = ParseOptions(args);
  TCoilgenOptions options = std::get<TCoilgenOptions>(parsed);
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, options.settings, options.sizeCode);
  const TGridSize grid = GridSizeForCode(options.sizeCode);
  double volume = 0;
  for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      const float* p0 = record->CP[u][v];
      const float* p1 = record->CP[u + 1][v];
      const float* p2 = record->CP[u + 1][v + 1];
      const float* p3 = record->CP[u][v + 1];
      volume += (Tet(p0, p1, p2) + Tet(p0, p2, p3) + Tet(p0, p1, p3) + Tet(p1, p2, p3)) / 2;
    }
  }
  const double s = options.scale;
  return {BuildCoilMesh(*record, options.settings).triangles.size(), volume * s * s * s};
}

// Every case's three files, written by coilgen into one scratch folder.
class MeshFormats : public testing::Test {
 protected:
  void SetUp() override {
    for (const TCoilCase& c : Cases()) {
      std::vector<std::string> args = c.args;
      for (const char* format : {"stl", "gltf", "dae"}) {
        args.insert(args.end(), {std::string("--") + format, File(c, format)});
      }
      const TProcessResult run = RunProcess(COILGEN_COMMAND, args);
      const bool flat = c.name == "one_ring_256x4" || c.name == "no_width";
      ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
      ASSERT_EQ(run.err.find("encloses no volume") != std::string::npos, flat) << run.err;
    }
  }

  std::string File(const TCoilCase& c, std::string_view format) const {
    return dir_.File(c.name + "." + std::string(format == "gltf" ? "glb" : format));
  }

  TScratchDir dir_;
};

// The words after "label :" up to the end of its line, where the report first says `label`: for
// admesh's "Number of facets     :  1984   1984", {"1984", "1984"}.
std::vector<std::string> WordsAfter(const std::string& report, const std::string& label) {
  std::size_t at = report.find(label);
  if (at == std::string::npos) return {};
  at = report.find_first_not_of(' ', at + label.size());
  if (at == std::string::npos || report[at] != ':') return {};
  std::istringstream line(report.substr(at + 1, report.find('\n', at) - at - 1));
  std::vector<std::string> words;
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

std::string FirstWordAfter(const std::string& report, const std::string& label) {
  const std::vector<std::string> words = WordsAfter(report, label);
  return words.empty() ? "?" : words[0];
}

TEST_F(MeshFormats, StlIsASolidToAdmeshThatEnclosesTheGridsVolume) {
  for (const TCoilCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const TExpected expected = Expected(c);
    if (expected.triangles == 0) {
      // admesh reads no empty file; the header and a count of zero are all there is.
      EXPECT_EQ(ReadFile(File(c, "stl")).size(), 84u);
      continue;
    }
    const TProcessResult run = RunProcess(COIL_ADMESH, {File(c, "stl")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& report = run.out;
    const std::string count = std::to_string(expected.triangles);
    EXPECT_EQ(WordsAfter(report, "Number of facets"), (std::vector{count, count})) << report;
    EXPECT_EQ(WordsAfter(report, "Total disconnected facets"), (std::vector<std::string>{"0", "0"}))
        << report;
    for (const char* label : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                              "Facets reversed", "Backwards edges", "Normals fixed"}) {
      EXPECT_EQ(FirstWordAfter(report, label), "0") << label;
    }
    EXPECT_EQ(FirstWordAfter(report, "Number of parts"), "1");
    const std::string volumeText = FirstWordAfter(report, "Volume");
    ASSERT_NE(volumeText, "?") << report;
    const double volume = std::strtod(volumeText.c_str(), nullptr);
    if (std::abs(expected.volume) < 1e-9) {
      EXPECT_EQ(volume, 0.0);  // a flat coil
    } else {
      EXPECT_GT(volume, 0.0);
      EXPECT_NEAR(volume, expected.volume, 0.01 * expected.volume);
    }
  }
}

TEST_F(MeshFormats, GltfHasNoErrorOrWarningFromTheKhronosValidator) {
  std::vector<std::string> args{COIL_GLTF_VALIDATE};
  for (const TCoilCase& c : Cases()) args.push_back(File(c, "gltf"));
  const TProcessResult run = RunProcess(COIL_NODE, args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t line = 0;
  for (const TCoilCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::size_t end = run.out.find('\n', line);
    ASSERT_NE(end, std::string::npos) << run.out;
    const std::string report = run.out.substr(line, end - line);
    line = end + 1;
    EXPECT_NE(report.find("\"errors\":0,\"warnings\":0,\"triangles\":" +
                          std::to_string(Expected(c).triangles) + ","),
              std::string::npos)
        << report;
  }
}

TEST_F(MeshFormats, DaeIsValidAgainstTheCollada141Schema) {
  std::vector<std::string> args{"XML_CATALOG_FILES=" COIL_XML_CATALOG,
                                COIL_XMLLINT,
                                "--nonet",
                                "--noout",
                                "--schema",
                                COIL_COLLADA_SCHEMA};
  for (const TCoilCase& c : Cases()) args.push_back(File(c, "dae"));
  const TProcessResult run = RunProcess("/usr/bin/env", args);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const TCoilCase& c : Cases()) {
    EXPECT_NE(run.err.find(File(c, "dae") + " validates\n"), std::string::npos) << run.err;
  }
}

TEST_F(MeshFormats, DaeLoadsInAssimpWithItsTriangles) {
  for (const TCoilCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::size_t triangles = Expected(c).triangles;
    const TProcessResult run = RunProcess(COIL_ASSIMP, {"info", File(c, "dae")});
    if (triangles == 0) {
      // Assimp refuses a scene without a mesh; the schema test checks that document.
      EXPECT_NE(run.out.find("No meshes remaining"), std::string::npos) << run.out << run.err;
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(FirstWordAfter(run.out, "Meshes"), "1") << run.out;
    EXPECT_EQ(FirstWordAfter(run.out, "Faces"), std::to_string(triangles)) << run.out;
  }
}

}  // namespace
}  // namespace coil
