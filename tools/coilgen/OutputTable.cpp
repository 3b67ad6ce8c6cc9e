// The outputs' table and their writers: each makes a file's bytes in memory, so that the files
// are written all or none.
#include "tools/coilgen/OutputTable.h"

#include <cstring>

#include "formats/DaeWriter.h"
#include "formats/GltfWriter.h"
#include "formats/GridFile.h"
#include "formats/ObjWriter.h"
#include "formats/PngWriter.h"
#include "formats/StlWriter.h"
#include "render/CoilPicture.h"
#include "sculptmap/SculptMap.h"
#include "tools/coilgen/Version.h"

namespace coil {
namespace {

std::string Generator() {
  return "coilgen " + std::string(CoilgenVersion());
}

// The OBJ's first line: what made it, and the arguments that make it again.
std::string Describe(const TCoilgenOptions& options) {
  std::string line = Generator() + " " + CoilArguments(options.settings, options.sizeCode);
  // Grid is the parser's default for --as, so the line describes the same output without it.
  if (options.as != TLevel::Grid) (line += " --as ") += InfoOf(options.as).name;
  return line;
}

// The STL's header: what wrote it and the coil, in as many whole items as its 80 bytes hold, the
// most telling first. It starts with the program's name, never with "solid", which would make some
// readers take the binary file for a text one.
std::string StlHeader(const TCoilgenOptions& options) {
  constexpr std::size_t kSize = 80;
  const TCoilSettings& s = options.settings;
  const auto span = [](std::string_view what, std::int32_t top, std::int32_t bottom) {
    std::string text = std::string(what) + " " + std::to_string(top);
    return top == bottom ? text : text + " to " + std::to_string(bottom);
  };
  std::string shape = ShapeName(s.Shape);
  // Shape 0 is the circle, for which neither modifier is named even if its flag is set.
  if (s.Shape > 0 && s.ShapeRotated) shape += " rotated";
  if (s.Shape > 0 && s.ShapeCrystallized) shape += " crystallized";
  // TotalCoils counts half turns, so 4 reads "2", 7 reads "3.5" and 1 reads "0.5".
  const std::string turns = std::to_string(s.TotalCoils / 2) + (s.TotalCoils % 2 ? ".5" : "");
  std::vector<std::string> items = {
      SizeLabel(options.sizeCode),
      turns + " turns " + (s.Clockwize == -1 ? "anticlockwise" : "clockwise"),
      shape,
      span("width", s.WidthTop, s.WidthBottom),
      span("z", s.ZPosTop, s.ZPosBottom),
      span("diameter", s.DiameterTop, s.DiameterBottom)};
  // Second place, straight after the size, since the items at the end are the first to be dropped
  // when the header is full. begin() + 1 is valid because the list above is not empty.
  if (options.as != TLevel::Grid) items.insert(items.begin() + 1, LevelItem(options.as));
  std::string header = Generator() + ":";
  const char* separator = " ";
  for (const std::string& item : items) {
    // Stops at the first item that does not fit instead of trying shorter ones after it, so the
    // most telling items are kept in order. The separator counts too, 1 byte before the first item
    // and 2 before later ones; exactly 80 bytes still fit.
    if (header.size() + std::strlen(separator) + item.size() > kSize) break;
    (header += separator) += item;
    separator = ", ";
  }
  return header;
}

// Uses the record and its grid, not Points(): the sculpt map is of the full grid even when --as
// names a level.
std::string EncodeMap(const TOutputCoil& coil) {
  return EncodePng(SculptMapImage(coil.record.CP, coil.grid));
}
std::string EncodeObj(const TOutputCoil& coil) {
  return FormatObj(coil.Points(), coil.PointsGrid(), Describe(coil.options));
}
// Dereferences the mesh without a test, so it has to be built before this writer, or the glTF or
// COLLADA one, is called; fromMesh in the table marks these rows.
std::string EncodeStl(const TOutputCoil& coil) {
  return FormatStl(*coil.mesh, coil.meshScale, StlHeader(coil.options));
}
std::string EncodeGltf(const TOutputCoil& coil) {
  return FormatGlb(*coil.mesh, coil.meshScale, Generator());
}
std::string EncodeDae(const TOutputCoil& coil) {
  return FormatDae(*coil.mesh, coil.meshScale, Generator());
}
std::string EncodeGrid(const TOutputCoil& coil) {
  return FormatGrid(coil.Points(), coil.PointsGrid());
}
std::string EncodePreview(const TOutputCoil& coil) {
  // The points drawn are the level's own, but its look also takes the generator's points and grid.
  // Without a level the default look is used.
  const TSurfaceLook look =
      coil.level ? LevelLook(*coil.level, coil.record.CP, coil.grid) : TSurfaceLook{};
  return EncodePng(RenderCoilPicture({.points = coil.Points(),
                                      .grid = coil.PointsGrid(),
                                      .view = TView{},
                                      .width = coil.options.previewWidth,
                                      .height = coil.options.previewHeight,
                                      .look = look}));
}

}  // namespace

// The closing true marks the writers that read coil.mesh; a new writer that does so needs it too.
// The array's size is repeated in the header, and both have to change with a new row.
const std::array<TOutputKind, 7> kOutputKinds{{
    {"--png", &TCoilgenOptions::pngPath,
     "write the sculpt map: a lossless 8-bit RGB PNG of 2 x 2 pixels a cell (64 x 64 for 32x32) "
     "to use with stitching type sphere; channel = round(127 c + 127)",
     EncodeMap},
    {"--obj", &TCoilgenOptions::objPath,
     "write the surface as a Wavefront OBJ of quads, wound outwards", EncodeObj},
    {"--stl", &TCoilgenOptions::stlPath,
     "write the coil as a closed mesh in binary STL, for slicers and 3D printing", EncodeStl, true},
    {"--gltf", &TCoilgenOptions::gltfPath,
     "write the closed mesh as binary glTF 2.0 (.glb), with normals and the sculpt map's texture "
     "coordinates, for 3D tools",
     EncodeGltf, true},
    {"--dae", &TCoilgenOptions::daePath,
     "write the closed mesh as COLLADA 1.4.1 (.dae), Z up, with normals and texture coordinates, "
     "for mesh uploads",
     EncodeDae, true},
    {"--grid", &TCoilgenOptions::gridPath,
     "write the control points as little-endian float32 x, y, z; u outer, v inner", EncodeGrid},
    {"--preview", &TCoilgenOptions::previewPath, "write a shaded picture of the coil as a PNG",
     EncodePreview},
}};

std::string LevelItem(TLevel level) {
  const TLevelInfo& info = InfoOf(level);
  return std::string(info.name) + (info.physics ? " shape" : " level");
}

std::vector<const TOutputKind*> WantedOutputs(const TCoilgenOptions& options) {
  std::vector<const TOutputKind*> wanted;
  for (const TOutputKind& kind : kOutputKinds) {
    // The row's member pointer picks its own field of options. A path of - is not empty, so
    // standard output counts as wanted. The pointers collected lead into kOutputKinds, which lives
    // as long as the program.
    if (!(options.*kind.path).empty()) wanted.push_back(&kind);
  }
  return wanted;
}

}  // namespace coil
