// A fixture for the tests that read mesh files: every coil of MeshCoils() written by the built
// coilgen into one scratch folder, its three files each.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testing/CoilgenCommand.h"
#include "testing/coilgen/MeshCoils.h"

namespace coil {

/// Runs coilgen for `coil`'s three files in `dir`.
inline TProcessResult WriteMeshFiles(const TScratchDir& dir, const TMeshCoil& coil) {
  std::vector<std::string> args = coil.args;
  for (const char* format : {"stl", "gltf", "dae"}) {
    args.insert(args.end(), {std::string("--") + format, MeshFile(dir, coil, format)});
  }
  return Coilgen(args);
}

class TMeshCoilFiles : public testing::Test {
 protected:
  void SetUp() override {
    for (const TMeshCoil& c : MeshCoils()) {
      const TProcessResult run = WriteMeshFiles(dir_, c);
      const bool flat = c.name == "one_ring_256x4" || c.name == "no_width";
      ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
      ASSERT_EQ(run.err.find("encloses no volume") != std::string::npos, flat) << run.err;
    }
  }

  std::string File(const TMeshCoil& c, const std::string& format) const {
    return MeshFile(dir_, c, format);
  }

  TScratchDir dir_;
};

}  // namespace coil
