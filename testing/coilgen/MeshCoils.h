// The coils whose mesh files the tests give to programs that nobody here wrote (validators, a 3D
// suite, a slicer, a CSG modeller): one table, and what each reader must find in their files.
#pragma once

#include <string>
#include <vector>

#include "mesh/CoilMesh.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {

/// A coil of the table: its name and the coilgen options that make it.
struct TMeshCoil {
  std::string name;
  std::vector<std::string> args;
};

/// The seven sizes, every shape, both directions, rotated and crystallized, ends of no width, a
/// scale and a print size, a level of the viewer's and the physics shape.
const std::vector<TMeshCoil>& MeshCoils();

/// The file of `coil` in `format` ("stl", "gltf" or "dae") in `dir`.
std::string MeshFile(const TScratchDir& dir, const TMeshCoil& coil, const std::string& format);

/// What a reader must find: the mesh that the files hold (in the grid's units), the factor of
/// its coordinates in the files, and the volume of the grid's cells (or those of the consumer's
/// points that --as names), each cell's two halvings averaged, computed without the mesh and
/// scaled as the files are.
struct TMeshExpectation {
  TCoilMesh mesh;
  double scale;
  double volume;
};
TMeshExpectation ExpectedMesh(const TMeshCoil& coil);

}  // namespace coil
