// FormatGlb: the JSON chunk is written by hand, as its few objects are fixed; every number in it is
// an integer or a float's exact value.
//
// glTF fixes its axes: +Y is up and +Z faces the viewer. The coil's axis is z, so the file holds
// (x, z, -y) of every position and normal, which every conformant importer turns back into its own
// world: the coil lands upright, on the points of the STL and the COLLADA (which says Z_UP).
#include "formats/GltfWriter.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "formats/Encoding.h"

namespace coil {
namespace {

constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
constexpr std::uint32_t kArrayBuffer = 34962;
constexpr std::uint32_t kElementArrayBuffer = 34963;
constexpr std::uint32_t kFloat = 5126;
constexpr std::uint32_t kUnsignedInt = 5125;

// The vertices of the primitive: each distinct corner once, in the order of first use.
struct TVertices {
  std::vector<TMeshCorner> corners;
  std::vector<std::uint32_t> indices;
};

TVertices Vertices(const TCoilMesh& mesh) {
  TVertices vertices;
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::uint32_t> index;
  for (const TMeshTriangle& t : mesh.triangles) {
    for (const TMeshCorner& c : t) {
      const auto [it, inserted] = index.emplace(std::tuple{c.position, c.normal, c.texCoord},
                                                static_cast<std::uint32_t>(index.size()));
      if (inserted) vertices.corners.push_back(c);
      vertices.indices.push_back(it->second);
    }
  }
  return vertices;
}

// A vector of the mesh in glTF's axes. 0 - y rather than -y, so that no coordinate is -0.
TMeshVector YUp(const TMeshVector& v) {
  return {v[0], v[2], 0.0f - v[1]};
}

void AppendVectorText(std::string& json, const TMeshVector& v) {
  json += '[';
  for (int c = 0; c < 3; ++c) {
    if (c) json += ',';
    AppendFloatAsDoubleText(json, v[c]);
  }
  json += ']';
}

void AppendChunk(std::string& out, std::uint32_t type, const std::string& data) {
  AppendUint32(out, static_cast<std::uint32_t>(data.size()));
  AppendUint32(out, type);
  out += data;
}

// Pads to a multiple of 4 bytes, as each chunk must be.
void Pad(std::string& data, char fill) {
  while (data.size() % 4) data += fill;
}

struct TBufferView {
  std::uint32_t offset, length, target;
};

struct TAccessor {
  std::uint32_t view, componentType, count;
  std::string_view type;
};

}  // namespace

std::string FormatGlb(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view generator) {
  std::string json = R"({"asset":{"version":"2.0","generator":")";
  json += generator;
  json += R"("},"scene":0,"scenes":[{"nodes":[0]}],)";
  std::string bin;

  if (mesh.triangles.empty()) {
    json += R"("nodes":[{"name":"coil"}]})";
  } else {
    std::vector<TMeshVector> positions = PlacedPositions(mesh, placement);
    for (TMeshVector& p : positions) p = YUp(p);
    const TVertices vertices = Vertices(mesh);
    const auto count = static_cast<std::uint32_t>(vertices.corners.size());

    TMeshVector low = positions[vertices.corners[0].position];
    TMeshVector high = low;
    std::vector<TBufferView> views;
    const auto beginView = [&] { views.push_back({static_cast<std::uint32_t>(bin.size()), 0, 0}); };
    const auto endView = [&](std::uint32_t target) {
      views.back().length = static_cast<std::uint32_t>(bin.size()) - views.back().offset;
      views.back().target = target;
    };
    beginView();
    for (const TMeshCorner& c : vertices.corners) {
      const TMeshVector& p = positions[c.position];
      for (int k = 0; k < 3; ++k) {
        AppendFloat32(bin, p[k]);
        low[k] = std::min(low[k], p[k]);
        high[k] = std::max(high[k], p[k]);
      }
    }
    endView(kArrayBuffer);
    beginView();
    const std::vector<TMeshVector> normals = PlacedNormals(mesh, placement);
    for (const TMeshCorner& c : vertices.corners) {
      for (const float n : YUp(normals[c.normal])) AppendFloat32(bin, n);
    }
    endView(kArrayBuffer);
    beginView();
    for (const TMeshCorner& c : vertices.corners) {
      const TMeshTexCoord& st = mesh.texCoords[c.texCoord];
      AppendFloat32(bin, st[0]);
      AppendFloat32(bin, 1.0f - st[1]);
    }
    endView(kArrayBuffer);
    beginView();
    for (const std::uint32_t i : vertices.indices) AppendUint32(bin, i);
    endView(kElementArrayBuffer);

    json += R"("nodes":[{"name":"coil","mesh":0}],"meshes":[{"name":"coil","primitives":[)";
    json += R"({"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"mode":4}]}],)";
    json += R"("buffers":[{"byteLength":)";
    AppendUnsignedText(json, bin.size());
    json += R"(}],"bufferViews":[)";
    for (std::size_t i = 0; i < views.size(); ++i) {
      json += i ? "," : "";
      json += R"({"buffer":0,"byteOffset":)";
      AppendUnsignedText(json, views[i].offset);
      json += R"(,"byteLength":)";
      AppendUnsignedText(json, views[i].length);
      json += R"(,"target":)";
      AppendUnsignedText(json, views[i].target);
      json += '}';
    }
    json += R"(],"accessors":[)";
    const TAccessor accessors[] = {
        {0, kFloat, count, "VEC3"},
        {1, kFloat, count, "VEC3"},
        {2, kFloat, count, "VEC2"},
        {3, kUnsignedInt, static_cast<std::uint32_t>(vertices.indices.size()), "SCALAR"}};
    for (std::size_t i = 0; i < std::size(accessors); ++i) {
      const TAccessor& a = accessors[i];
      json += i ? "," : "";
      json += R"({"bufferView":)";
      AppendUnsignedText(json, a.view);
      json += R"(,"componentType":)";
      AppendUnsignedText(json, a.componentType);
      json += R"(,"count":)";
      AppendUnsignedText(json, a.count);
      json += R"(,"type":")";
      json += a.type;
      json += '"';
      if (i == 0) {
        json += R"(,"min":)";
        AppendVectorText(json, low);
        json += R"(,"max":)";
        AppendVectorText(json, high);
      }
      json += '}';
    }
    json += "]}";
  }

  Pad(json, ' ');
  Pad(bin, '\0');
  std::string out;
  AppendUint32(out, kMagic);
  AppendUint32(out, 2);
  const std::size_t length = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
  AppendUint32(out, static_cast<std::uint32_t>(length));
  AppendChunk(out, kJsonChunk, json);
  if (!bin.empty()) AppendChunk(out, kBinChunk, bin);
  return out;
}

}  // namespace coil
