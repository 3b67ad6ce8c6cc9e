// mesh_picture OUT.png [coil options]: draws the closed mesh that coilgen's --stl, --gltf and --dae
// write for the coil of the options, as a 3D tool shows a model, for the README.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "coil/CoilGenerator.h"
#include "formats/PngWriter.h"
#include "mesh/CoilMesh.h"
#include "mesh/MeshPicture.h"
#include "tools/coilgen/Options.h"

int main(int argc, char** argv) {
  using namespace coil;
  if (argc < 2) {
    std::cerr << "usage: mesh_picture OUT.png [coil options]\n";
    return 2;
  }
  std::vector<std::string_view> args(argv + 2, argv + argc);
  args.push_back("--check");
  std::optional<TCoilgenOptions> options;
  try {
    options = ParseOptions(args);
  } catch (const TCoilgenError& error) {
    std::cerr << "mesh_picture: " << error.what() << "\n";
    return 2;
  }
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, options->settings, options->sizeCode);
  const TCoilMesh mesh = BuildCoilMesh(*record, options->settings);
  std::ofstream(argv[1], std::ios::binary) << EncodePng(RenderMeshPicture(mesh, 640, 480));
  return 0;
}
