// FormatGlb: the mesh as binary glTF 2.0 (.glb), the interchange format of 3D tools and engines.
#pragma once

#include <string>
#include <string_view>

#include "mesh/CoilMesh.h"

namespace coil {

/// One scene of one node with one mesh of one triangle primitive: POSITION (with its bounds),
/// NORMAL and TEXCOORD_0 of each vertex, a vertex for each distinct corner of the mesh, and
/// uint32 indices, all in the file's one binary buffer. Coordinates and normals are the mesh's as
/// `placement` puts them, turned into glTF's axes, +Y up: (x, y, z) is written (x, z, -y). glTF's
/// texture coordinates count down from the top of the image, so the sculpt map's lie on it as on
/// the grid. A mesh without triangles gives the node alone. `generator` goes into the asset's
/// description and must need no JSON escape.
std::string FormatGlb(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view generator);

}  // namespace coil
