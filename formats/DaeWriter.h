// FormatDae: the mesh as a COLLADA 1.4.1 document, the form that mesh uploads take.
#pragma once

#include <string>
#include <string_view>

#include "mesh/CoilMesh.h"

namespace coil {

/// One geometry of one <triangles> element whose corners index positions, normals and texture
/// coordinates (S, T from the bottom left of the image) each on their own, with one plain
/// material, instanced by one node of the one visual scene; Z up, coordinates and normals as
/// `placement` puts them. The asset's dates are fixed, so that one coil always gives the same
/// bytes. `authoringTool` must need no XML escape.
std::string FormatDae(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view authoringTool);

}  // namespace coil
