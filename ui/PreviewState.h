// TPreviewState: what the live preview keeps from one dialog to the next, for as long as its owner
// keeps it (the plug-in's module: while it stays loaded). It is not stored. A new thing to keep is
// a member with the value that the first dialog starts from.
#pragma once

#include <cstddef>
#include <string>

#include "inspect/PrimScale.h"
#include "inspect/ViewDistance.h"
#include "render/Camera.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

struct TPreviewState {
  /// The view: starts as the three-quarter view of coilgen's --preview.
  TView view{};
  /// What is shown of the coil: the grid, or a consumer's mesh of its map.
  TLevel level = TLevel::Grid;
  /// The prim that the map is for and the viewer's volume detail: the status's distances and
  /// errors are measured for them, and the meshes saved stand on that prim.
  TPrimScale prim{};
  double volumeDetail = kDefaultVolumeDetail;
  /// Where the last file was saved, and as which output (a row of kOutputKinds): where the next
  /// Save starts. Empty: the Save dialog's own choice of folder.
  std::u16string saveFolder;
  std::size_t saveOutput = 0;
};

}  // namespace coil
