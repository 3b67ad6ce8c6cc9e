// The outputs' writers: each makes a file's bytes in memory, so that the files are written all or
// none.
#include "formats/OutputTable.h"

#include <cstring>

#include "coil/CoilParameters.h"
#include "formats/DaeWriter.h"
#include "formats/GltfWriter.h"
#include "formats/GridFile.h"
#include "formats/ObjWriter.h"
#include "formats/PngWriter.h"
#include "formats/StlWriter.h"
#include "formats/Version.h"
#include "render/CoilPicture.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

std::string Generator() {
  return "coilgen " + std::string(CoilgenVersion());
}

// The OBJ's first line: what made it, and the arguments that make it again.
std::string Describe(const TOutputCoil& coil) {
  std::string line = Generator() + " " + CoilArguments(coil.settings, coil.sizeCode);
  if (coil.as != TLevel::Grid) (line += " --as ") += InfoOf(coil.as).name;
  return line;
}

// The STL's header: what wrote it and the coil, in as many whole items as its 80 bytes hold, the
// most telling first. It starts with the program's name, never with "solid", which would make some
// readers take the binary file for a text one.
std::string StlHeader(const TOutputCoil& coil) {
  constexpr std::size_t kSize = 80;
  std::vector<std::string> items = SummaryItems(coil.settings);
  items.insert(items.begin(), SizeLabel(coil.sizeCode));
  if (coil.as != TLevel::Grid) items.insert(items.begin() + 1, LevelItem(coil.as));
  std::string header = Generator() + ":";
  const char* separator = " ";
  for (const std::string& item : items) {
    if (header.size() + std::strlen(separator) + item.size() > kSize) break;
    (header += separator) += item;
    separator = ", ";
  }
  return header;
}

}  // namespace

std::string EncodeMap(const TOutputCoil& coil) {
  return EncodePng(SculptMapImage(coil.record.CP, coil.grid));
}
std::string EncodeObj(const TOutputCoil& coil) {
  return FormatObj(coil.Points(), coil.PointsGrid(), Describe(coil));
}
std::string EncodeStl(const TOutputCoil& coil) {
  return FormatStl(*coil.mesh, MeshPlacement(coil, true), StlHeader(coil));
}
std::string EncodeGltf(const TOutputCoil& coil) {
  return FormatGlb(*coil.mesh, MeshPlacement(coil, false), Generator());
}
std::string EncodeDae(const TOutputCoil& coil) {
  return FormatDae(*coil.mesh, MeshPlacement(coil, false), Generator());
}
std::string EncodeGrid(const TOutputCoil& coil) {
  return FormatGrid(coil.Points(), coil.PointsGrid());
}
std::string EncodePreview(const TOutputCoil& coil) {
  const TSurfaceLook look =
      coil.level ? LevelLook(*coil.level, coil.record.CP, coil.grid) : TSurfaceLook{};
  return EncodePng(RenderCoilPicture({.points = coil.Points(),
                                      .grid = coil.PointsGrid(),
                                      .view = TView{},
                                      .width = coil.previewWidth,
                                      .height = coil.previewHeight,
                                      .look = look}));
}

TMeshPlacement MeshPlacement(const TOutputCoil& coil, bool millimetres) {
  const TMeshSize& size = coil.meshSize;
  if (size.prim) {
    std::array<double, 3> scale{}, offset{};
    for (int k = 0; k < 3; ++k) {
      // The mesh's points are the map's, c = (p - 127) / 127 of channel p, which the viewer puts
      // at (p / 255 - 0.5) times the prim's side: (127 c - 0.5) / 255 times it.
      scale[k] = 127 * (*size.prim)[k] / 255;
      offset[k] = -0.5 * (*size.prim)[k] / 255;
    }
    const TMeshPlacement inMetres(scale, offset);
    return millimetres ? inMetres.Times(1000) : inMetres;
  }
  const double height = MeshHeight(*coil.mesh);
  return size.height && height > 0 ? *size.height / height : size.factor;
}

std::string OutputOptions(TOutputSource source) {
  std::vector<std::string_view> options;
  for (const TOutputKind& kind : kOutputKinds) {
    if (kind.source == source) options.push_back(kind.option);
  }
  std::string phrase;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) phrase += i + 1 == options.size() ? " and " : ", ";
    phrase += options[i];
  }
  return phrase;
}

}  // namespace coil
