// The mesh files that the built coilgen writes, opened in the programs that people open them with:
// the 3D suite Blender (all three formats, in one headless process), the slicer PrusaSlicer (the
// STLs, and G-code of a print) and the CSG modeller OpenSCAD (each STL through a boolean, which
// puts it through CGAL). Validators check the files' syntax; these show what they mean: which way
// is up, how the mesh is shaded, whether it is one closed solid, how big it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "testing/coilgen/MeshCoilFiles.h"

namespace coil {
namespace {

using TReport = std::map<std::string, std::string>;

// The lines "report FILE key=value ..." of Blender's run, by file.
std::map<std::string, TReport> BlenderReports(const std::string& out) {
  std::map<std::string, TReport> reports;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, file;
    if (!(words >> word) || word != "report" || !(words >> file)) continue;
    TReport& report = reports[file];
    while (words >> word) {
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos) report[word.substr(0, equals)] = word.substr(equals + 1);
    }
  }
  return reports;
}

double Number(const TReport& report, const std::string& key) {
  const auto it = report.find(key);
  return it == report.end() ? std::nan("") : std::strtod(it->second.c_str(), nullptr);
}

// How many positions of the mesh have 1, 2, 3... distinct normals among their corners, normals
// within a degree of each other being one ("1:768,2:214,3:12"): what a 3D suite must show of
// the mesh's normals (it keeps them only to about 1e-4).
std::string ExpectedNormalSplits(const TCoilMesh& mesh) {
  const double same = std::cos(std::numbers::pi / 180);
  std::map<std::uint32_t, std::vector<TMeshVector>> normalsAt;
  for (const TMeshTriangle& t : mesh.triangles) {
    for (const TMeshCorner& c : t) {
      std::vector<TMeshVector>& kept = normalsAt[c.position];
      const TMeshVector& n = mesh.normals[c.normal];
      const auto near = [&](const TMeshVector& m) {
        return double{n[0]} * m[0] + double{n[1]} * m[1] + double{n[2]} * m[2] >= same;
      };
      if (std::none_of(kept.begin(), kept.end(), near)) kept.push_back(n);
    }
  }
  std::map<std::size_t, std::size_t> splits;
  for (const auto& [position, normals] : normalsAt) ++splits[normals.size()];
  std::string text;
  for (const auto& [count, positions] : splits) {
    text += (text.empty() ? "" : ",") + std::to_string(count) + ":" + std::to_string(positions);
  }
  return text;
}

using MeshPrograms = TMeshCoilFiles;

// Each file imported alone into an empty scene: one object, on the STL's points in the world
// (glTF's +Y up and COLLADA's Z_UP turned into Blender's Z up), a closed surface of triangles
// with area that recalculating outwards leaves alone and that holds the grid's volume; no curved
// face shaded flat, and in the glTF and the COLLADA the normals split at a polygon's corners and
// the caps' rims as the mesh has them, smooth elsewhere.
TEST_F(MeshPrograms, BlenderImportsEveryFormatUprightClosedAndShadedAsTheMeshIs) {
  std::vector<std::string> args{
      "PATH=/usr/bin:/bin", COIL_BLENDER,        "-b", "--factory-startup",
      "--python",           COIL_BLENDER_REPORT, "--"};
  for (const TMeshCoil& c : MeshCoils()) {
    if (ExpectedMesh(c).mesh.triangles.empty()) continue;  // nothing to import
    for (const char* format : {"stl", "gltf", "dae"}) {
      args.insert(args.end(), {File(c, "stl"), File(c, format)});
    }
  }
  // Blender takes the first python3 on PATH, which must be Debian's, with numpy.
  const TProcessResult run = RunProcess("/usr/bin/env", args);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::map<std::string, TReport> reports = BlenderReports(run.out);
  for (const TMeshCoil& c : MeshCoils()) {
    const TMeshExpectation expected = ExpectedMesh(c);
    if (expected.mesh.triangles.empty()) continue;
    const std::string normalSplits = ExpectedNormalSplits(expected.mesh);
    for (const char* format : {"stl", "gltf", "dae"}) {
      SCOPED_TRACE(c.name + "." + format);
      const auto found = reports.find(File(c, format));
      ASSERT_NE(found, reports.end()) << run.out << run.err;
      const TReport& report = found->second;
      EXPECT_EQ(report.at("objects"), "1");
      EXPECT_EQ(report.at("meshes"), "1");
      EXPECT_EQ(report.at("faces"), std::to_string(expected.mesh.triangles.size()));
      EXPECT_LE(Number(report, "off_reference"), 1e-6 * expected.scale);
      EXPECT_LE(Number(report, "reference_off"), 1e-6 * expected.scale);
      EXPECT_EQ(report.at("open_edges"), "0");
      EXPECT_EQ(report.at("no_area_faces"), "0");
      EXPECT_EQ(report.at("flipped_by_recalc"), "0");
      const double volume = Number(report, "volume");
      if (EnclosesNothing(expected.mesh)) {
        EXPECT_NEAR(volume, 0.0, 1e-6);
      } else {
        EXPECT_NEAR(volume, expected.volume, 0.01 * expected.volume);
      }
      EXPECT_EQ(report.at("curved_flat_faces"), "0");
      if (std::string(format) != "stl") {  // an STL has only facet normals
        EXPECT_EQ(report.at("normal_splits"), normalSplits);
      }
    }
  }
}

// PrusaSlicer's report of each STL: one manifold part with the mesh's facets and the grid's
// volume, in one run for the table.
TEST_F(MeshPrograms, PrusaSlicerFindsEveryStlManifoldWithTheGridsVolume) {
  std::vector<std::string> args{"--info"};
  for (const TMeshCoil& c : MeshCoils()) {
    if (!ExpectedMesh(c).mesh.triangles.empty()) args.push_back(File(c, "stl"));
  }
  const TProcessResult run = RunProcess(COIL_PRUSA_SLICER, args);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const TMeshCoil& c : MeshCoils()) {
    const TMeshExpectation expected = ExpectedMesh(c);
    if (expected.mesh.triangles.empty()) continue;
    SCOPED_TRACE(c.name);
    // This file's block: from its "[name.stl]" to the next one.
    const std::string title = "[" + c.name + ".stl]\n";
    const std::size_t start = run.out.find(title);
    ASSERT_NE(start, std::string::npos) << run.out;
    const std::string block = run.out.substr(start, run.out.find("\n[", start + 1) - start);
    const auto value = [&](const std::string& name) {
      const std::size_t at = block.find("\n" + name + " = ");
      return at == std::string::npos ? std::string("?")
                                     : block.substr(at + name.size() + 4, block.find('\n', at + 1) -
                                                                              at - name.size() - 4);
    };
    EXPECT_EQ(value("manifold"), "yes") << block;
    EXPECT_EQ(value("number_of_facets"), std::to_string(expected.mesh.triangles.size())) << block;
    EXPECT_EQ(value("number_of_parts"), " 1") << block;
    const double volume = std::strtod(value("volume").c_str(), nullptr);
    if (EnclosesNothing(expected.mesh)) {
      EXPECT_NEAR(volume, 0.0, 1e-6) << block;
    } else {
      EXPECT_NEAR(volume, expected.volume, 0.01 * expected.volume) << block;
    }
  }
}

// The coil printed 40 mm tall: PrusaSlicer slices it with its default printer, which reads the
// STL in millimetres, into layers up to the coil's top.
TEST_F(MeshPrograms, PrusaSlicerSlicesTheCoilPrinted40MmTallUpTo40Mm) {
  const auto printed = std::find_if(MeshCoils().begin(), MeshCoils().end(), [](const TMeshCoil& c) {
    return c.name == "printed_40_mm_tall";
  });
  ASSERT_NE(printed, MeshCoils().end());
  const std::string gcode = dir_.File("printed.gcode");
  const TProcessResult run =
      RunProcess(COIL_PRUSA_SLICER, {"--export-gcode", "-o", gcode, File(*printed, "stl")});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::ifstream lines(gcode);
  double top = 0, layerHeight = 0;
  int layers = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(";Z:", 0) == 0) {
      top = std::max(top, std::strtod(line.c_str() + 3, nullptr));
      ++layers;
    }
    if (line.rfind("; layer_height = ", 0) == 0)
      layerHeight = std::strtod(line.c_str() + 17, nullptr);
  }
  ASSERT_GT(layerHeight, 0.0);
  EXPECT_GT(layers, 100);
  EXPECT_LE(top, 40.0 + 1e-9);
  EXPECT_GT(top, 40.0 - layerHeight);
}

// OpenSCAD puts an imported mesh through CGAL once a boolean needs it, and refuses one that is
// not a closed solid ("The given mesh is not closed!").
TEST_F(MeshPrograms, OpenScadTakesEveryStlThroughABoolean) {
  for (const TMeshCoil& c : MeshCoils()) {
    const TMeshExpectation expected = ExpectedMesh(c);
    if (EnclosesNothing(expected.mesh)) continue;  // nothing for CGAL to make a solid of
    SCOPED_TRACE(c.name);
    const std::string scad = dir_.File(c.name + ".scad");
    std::ofstream(scad) << "difference() {\n  import(\"" << File(c, "stl")
                        << "\");\n  translate([1000, 1000, 1000]) cube(0.01);\n}\n";
    const TProcessResult run =
        RunProcess(COIL_OPENSCAD, {"-o", dir_.File(c.name + "-cut.stl"), scad});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("WARNING"), std::string::npos) << run.err;
    EXPECT_TRUE(FileExists(dir_.File(c.name + "-cut.stl"))) << run.err;
  }
}

}  // namespace
}  // namespace coil
