// The outputs that can be written of a coil, one row each: coilgen's option that names its file,
// its help, what it is made from, and its writer, which makes the file's bytes from the coil.
// coilgen takes its output options, their help and its "nothing to do" from these rows and writes
// what they name through the writers. Adding an output: README.md, "Adding an output".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/CoilSettings.h"
#include "mesh/CoilMesh.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// How large the mesh outputs are: their coordinates times `factor` (the grid's own units at 1),
/// or the mesh `height` tall along the coil's axis, or standing where the viewer puts the map's
/// points on a prim of `prim` metres on its x, y and z, in metres (in millimetres for an output
/// that is read so).
struct TMeshSize {
  double factor = 1.0;
  std::optional<double> height;
  std::optional<std::array<double, 3>> prim;
};

/// What the outputs are made from: the settings as the generator used them, its record and grid,
/// the consumer's mesh of the map that they are written from (none for the grid), and the closed
/// mesh of the one or the other with its size, when an output needs it.
struct TOutputCoil {
  const TCoilSettings& settings;
  std::int32_t sizeCode;
  const TSPCtrlState& record;
  TGridSize grid;
  TLevel as = TLevel::Grid;
  const TLevelMesh* level = nullptr;  // of `as`
  const TCoilMesh* mesh = nullptr;    // from the map's points when on a prim
  TMeshSize meshSize{};
  std::int32_t previewWidth = 640;
  std::int32_t previewHeight = 480;

  /// The points that every output but the map is written from, and their grid's size.
  const TControlPoints& Points() const { return level ? level->CP() : record.CP; }
  TGridSize PointsGrid() const { return level ? level->grid : grid; }
};

/// What an output is made from.
enum class TOutputSource {
  Map,     // the grid's sculpt map, whatever it is written from
  Points,  // the points of the grid or of a consumer's mesh
  Mesh,    // the closed mesh of those points
};

struct TOutputKind {
  std::string_view option;  // coilgen's option that names its file, e.g. "--png"
  std::string_view help;
  TOutputSource source;
  bool millimetres;  // read as millimetres by the programs that open it (a slicer, an STL)
  std::string (*write)(const TOutputCoil& coil);  // the file's bytes
  std::string_view extension;                     // of its file's name, e.g. ".png"
  std::u16string_view saveTitle;  // its type in the preview's Save dialog; empty: not offered
};

// The writers of the outputs.
std::string EncodeMap(const TOutputCoil& coil);
std::string EncodeObj(const TOutputCoil& coil);
std::string EncodeStl(const TOutputCoil& coil);
std::string EncodeGltf(const TOutputCoil& coil);
std::string EncodeDae(const TOutputCoil& coil);
std::string EncodeGrid(const TOutputCoil& coil);
std::string EncodePreview(const TOutputCoil& coil);

/// Every output, in the order of the help and of writing.
inline constexpr auto kOutputKinds = std::to_array<TOutputKind>({
    {"--png",
     "write the sculpt map: a lossless 8-bit RGB PNG of 2 x 2 pixels a cell (64 x 64 for 32x32) "
     "to use with stitching type sphere; channel = round(127 c + 127)",
     TOutputSource::Map, false, EncodeMap, ".png", u"Sculpt map"},
    {"--obj", "write the surface as a Wavefront OBJ of quads, wound outwards",
     TOutputSource::Points, false, EncodeObj, ".obj", u"Wavefront OBJ"},
    {"--stl", "write the coil as a closed mesh in binary STL, for slicers and 3D printing",
     TOutputSource::Mesh, true, EncodeStl, ".stl", u"STL"},
    {"--gltf",
     "write the closed mesh as binary glTF 2.0 (.glb), with normals and the sculpt map's texture "
     "coordinates, for 3D tools",
     TOutputSource::Mesh, false, EncodeGltf, ".glb", u"glTF binary"},
    {"--dae",
     "write the closed mesh as COLLADA 1.4.1 (.dae), Z up, with normals and texture coordinates, "
     "for mesh uploads",
     TOutputSource::Mesh, false, EncodeDae, ".dae", u"COLLADA"},
    {"--grid", "write the control points as little-endian float32 x, y, z; u outer, v inner",
     TOutputSource::Points, false, EncodeGrid, ".bin", u""},
    {"--preview", "write a shaded picture of the coil as a PNG", TOutputSource::Points, false,
     EncodePreview, ".png", u""},
});
inline constexpr std::size_t kOutputCount = kOutputKinds.size();

/// Where the mesh files put `coil`'s mesh, for an output read in millimetres or not.
TMeshPlacement MeshPlacement(const TOutputCoil& coil, bool millimetres);

/// The options of the outputs made from `source`, as a phrase: "--stl, --gltf and --dae".
std::string OutputOptions(TOutputSource source);

}  // namespace coil
