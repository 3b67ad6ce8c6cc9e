// FormatDae: the document is a fixed frame around three float arrays and one index list, written
// one point or one triangle a line.
#include "formats/DaeWriter.h"

#include "formats/Encoding.h"

namespace coil {
namespace {

// Each item becomes one line of N floats, and `params` names the components by single letters, so
// its length has to equal N: "XYZ" for 3, "ST" for 2. `id` is what the inputs in FormatDae point
// at, while the accessor reaches the floats through `id` plus "-array".
template <std::size_t N>
void AppendSource(std::string& out, std::string_view id,
                  const std::vector<std::array<float, N>>& items, std::string_view params) {
  const auto count = static_cast<std::uint64_t>(items.size());
  out += "        <source id=\"";
  out += id;
  out += "\">\n          <float_array id=\"";
  out += id;
  out += "-array\" count=\"";
  // The array counts single floats and the accessor counts items: 5 positions give count 15 here,
  // then count 5 with stride 3.
  AppendUnsignedText(out, count * N);
  out += "\">";
  for (const auto& item : items) {
    // The break comes before the item, so an empty list leaves an empty element with count 0.
    out += "\n";
    for (std::size_t k = 0; k < N; ++k) {
      if (k) out += ' ';
      AppendFloatText(out, item[k]);
    }
  }
  out += "</float_array>\n          <technique_common>\n            <accessor source=\"#";
  out += id;
  out += "-array\" count=\"";
  AppendUnsignedText(out, count);
  out += "\" stride=\"";
  AppendUnsignedText(out, N);
  out += "\">\n";
  for (const char param : params) {
    out += "              <param name=\"";
    out += param;
    out += "\" type=\"float\"/>\n";
  }
  out += "            </accessor>\n          </technique_common>\n        </source>\n";
}

}  // namespace

// The literals stop in the middle of elements, so each append has to stay between the two pieces
// that open and close its element.
std::string FormatDae(const TCoilMesh& mesh, const TMeshPlacement& placement,
                      std::string_view authoringTool) {
  std::string out = R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset>
    <contributor>
      <authoring_tool>)";
  out += authoringTool;
  out += R"(</authoring_tool>
    </contributor>
    <created>1970-01-01T00:00:00Z</created>
    <modified>1970-01-01T00:00:00Z</modified>
    <up_axis>Z_UP</up_axis>
  </asset>
  <library_effects>
    <effect id="coil-effect">
      <profile_COMMON>
        <technique sid="common">
          <lambert>
            <diffuse>
              <color>0.8 0.8 0.8 1</color>
            </diffuse>
          </lambert>
        </technique>
      </profile_COMMON>
    </effect>
  </library_effects>
  <library_materials>
    <material id="coil-material" name="coil">
      <instance_effect url="#coil-effect"/>
    </material>
  </library_materials>
  <library_geometries>
    <geometry id="coil-mesh" name="coil">
      <mesh>
)";
  // The triangles below carry the mesh's own indices, so the three lists have to be written whole
  // and in mesh order. Placement applies to positions and normals; texture coordinates go out
  // unchanged, as T already counts from the bottom here.
  AppendSource(out, "coil-positions", PlacedPositions(mesh, placement), "XYZ");
  AppendSource(out, "coil-normals", PlacedNormals(mesh, placement), "XYZ");
  AppendSource(out, "coil-texcoords", mesh.texCoords, "ST");
  out += R"(        <vertices id="coil-vertices">
          <input semantic="POSITION" source="#coil-positions"/>
        </vertices>
        <triangles material="coil-material" count=")";
  // This is the number of triangles, not of indices: each one adds nine numbers to the list.
  AppendUnsignedText(out, mesh.triangles.size());
  out += R"(">
          <input semantic="VERTEX" source="#coil-vertices" offset="0"/>
          <input semantic="NORMAL" source="#coil-normals" offset="1"/>
          <input semantic="TEXCOORD" source="#coil-texcoords" offset="2" set="0"/>
          <p>)";
  for (const TMeshTriangle& t : mesh.triangles) {
    out += "\n";
    for (int k = 0; k < 3; ++k) {
      if (k) out += ' ';
      // The three numbers follow the offsets 0, 1 and 2 declared above. A corner with position 4,
      // normal 1 and texture coordinate 7 gives "4 1 7", counted from zero.
      AppendUnsignedText(out, t[k].position);
      out += ' ';
      AppendUnsignedText(out, t[k].normal);
      out += ' ';
      AppendUnsignedText(out, t[k].texCoord);
    }
  }
  out += R"(</p>
        </triangles>
      </mesh>
    </geometry>
  </library_geometries>
  <library_visual_scenes>
    <visual_scene id="coil-scene" name="coil">
      <node id="coil-node" name="coil">
        <instance_geometry url="#coil-mesh">
          <bind_material>
            <technique_common>
              <instance_material symbol="coil-material" target="#coil-material"/>
            </technique_common>
          </bind_material>
        </instance_geometry>
      </node>
    </visual_scene>
  </library_visual_scenes>
  <scene>
    <instance_visual_scene url="#coil-scene"/>
  </scene>
</COLLADA>
)";
  return out;
}

}  // namespace coil
