// FormatStl: the mesh as a binary STL, the format that slicers print from.
#pragma once

#include <string>
#include <string_view>

#include "mesh/CoilMesh.h"

namespace coil {

/// An 80-byte header (`header`, cut or padded with spaces; it must not start with "solid", which
/// marks a text STL), the number of triangles as uint32, then per triangle its unit normal and
/// its three corners counter-clockwise from outside, as float32, and a zero uint16; all
/// little-endian. Coordinates are the mesh's as `placement` puts them.
std::string FormatStl(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view header);

}  // namespace coil
