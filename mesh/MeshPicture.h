// RenderMeshPicture: the closed mesh as a 3D tool shows a model, each triangle flat-shaded by its
// facet normal with its edges drawn over it; for the README's picture of what the mesh files hold.
#pragma once

#include <cstdint>

#include "mesh/CoilMesh.h"
#include "sculptmap/Image.h"

namespace coil {

/// The mesh seen from above at three quarters (z up), fitted into width x height pixels (each at
/// least 1), depth-buffered, antialiased; only the triangles that face the eye are drawn, as the
/// mesh is closed. A mesh without triangles gives the background alone.
TImage RenderMeshPicture(const TCoilMesh& mesh, std::int32_t width, std::int32_t height);

}  // namespace coil
