// FormatStl.
#include "formats/StlWriter.h"

#include "formats/Encoding.h"

namespace coil {

std::string FormatStl(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view header) {
  constexpr std::size_t kHeaderSize = 80;
  std::string out(header.substr(0, kHeaderSize));
  out.resize(kHeaderSize, ' ');
  AppendUint32(out, static_cast<std::uint32_t>(mesh.triangles.size()));
  const std::vector<TMeshVector> positions = PlacedPositions(mesh, placement);
  for (const TMeshTriangle& t : mesh.triangles) {
    for (const float c : FacetNormal(positions, t)) AppendFloat32(out, c);
    for (const TMeshCorner& corner : t) {
      for (const float c : positions[corner.position]) AppendFloat32(out, c);
    }
    AppendUint16(out, 0);
  }
  return out;
}

}  // namespace coil
