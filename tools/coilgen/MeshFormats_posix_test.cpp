// The mesh files that the built coilgen writes, read by tools that nobody here wrote: admesh for
// STL, the Khronos glTF validator for glTF, xmllint with the COLLADA 1.4.1 schema and Assimp for
// COLLADA. One table of coils; each tool reads the whole table in as few runs as it allows.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "testing/coilgen/MeshCoilFiles.h"

namespace coil {
namespace {

using MeshFormats = TMeshCoilFiles;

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
  for (const TMeshCoil& c : MeshCoils()) {
    SCOPED_TRACE(c.name);
    const TMeshExpectation expected = ExpectedMesh(c);
    if (expected.mesh.triangles.empty()) {
      // admesh reads no empty file; the header and a count of zero are all there is.
      EXPECT_EQ(ReadFile(File(c, "stl")).size(), 84u);
      continue;
    }
    const TProcessResult run = RunProcess(COIL_ADMESH, {File(c, "stl")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& report = run.out;
    const std::string count = std::to_string(expected.mesh.triangles.size());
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
  for (const TMeshCoil& c : MeshCoils()) args.push_back(File(c, "gltf"));
  const TProcessResult run = RunProcess(COIL_NODE, args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t line = 0;
  for (const TMeshCoil& c : MeshCoils()) {
    SCOPED_TRACE(c.name);
    const std::size_t end = run.out.find('\n', line);
    ASSERT_NE(end, std::string::npos) << run.out;
    const std::string report = run.out.substr(line, end - line);
    line = end + 1;
    EXPECT_NE(report.find("\"errors\":0,\"warnings\":0,\"triangles\":" +
                          std::to_string(ExpectedMesh(c).mesh.triangles.size()) + ","),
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
  for (const TMeshCoil& c : MeshCoils()) args.push_back(File(c, "dae"));
  const TProcessResult run = RunProcess("/usr/bin/env", args);
  EXPECT_EQ(run.status, 0) << run.err;
  for (const TMeshCoil& c : MeshCoils()) {
    EXPECT_NE(run.err.find(File(c, "dae") + " validates\n"), std::string::npos) << run.err;
  }
}

TEST_F(MeshFormats, DaeLoadsInAssimpWithItsTriangles) {
  for (const TMeshCoil& c : MeshCoils()) {
    SCOPED_TRACE(c.name);
    const std::size_t triangles = ExpectedMesh(c).mesh.triangles.size();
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
