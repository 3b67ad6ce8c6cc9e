// The tests' file helpers that every platform shares: OBJ and grid files and volumes.
#include "testing/coilgen/TestFiles.h"

#include <sstream>

#include "testing/LittleEndian.h"

namespace coil {

TObjMesh ParseObj(const std::string& text) {
  TObjMesh mesh;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      std::array<float, 3> p{};
      if (!(fields >> p[0] >> p[1] >> p[2])) mesh.ok = false;
      mesh.vertices.push_back(p);
    } else if (kind == "vt") {
      std::array<float, 2> t{};
      if (!(fields >> t[0] >> t[1])) mesh.ok = false;
      mesh.textureCoordinates.push_back(t);
    } else if (kind == "f") {
      std::vector<int> face;
      std::string corner;
      while (fields >> corner) {
        const std::size_t slash = corner.find('/');
        const int vertex = std::stoi(corner.substr(0, slash));
        if (slash == corner.npos || std::stoi(corner.substr(slash + 1)) != vertex) mesh.ok = false;
        face.push_back(vertex - 1);
      }
      mesh.faces.push_back(face);
    }
  }
  return mesh;
}

std::vector<std::array<float, 3>> ParseGrid(const std::string& bytes) {
  std::vector<std::array<float, 3>> points(bytes.size() / 12);
  for (std::size_t i = 0; i < points.size() * 3; ++i) {
    points[i / 3][i % 3] = LittleEndianFloat(bytes, i * 4);
  }
  return points;
}

double SignedVolume(const TObjMesh& mesh) {
  double volume = 0;
  for (const std::vector<int>& face : mesh.faces) {
    const auto& a = mesh.vertices[face[0]];
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      const auto& b = mesh.vertices[face[i]];
      const auto& c = mesh.vertices[face[i + 1]];
      volume += (double{a[0]} * (double{b[1]} * c[2] - double{b[2]} * c[1]) -
                 double{a[1]} * (double{b[0]} * c[2] - double{b[2]} * c[0]) +
                 double{a[2]} * (double{b[0]} * c[1] - double{b[1]} * c[0])) /
                6;
    }
  }
  return volume;
}

}  // namespace coil
