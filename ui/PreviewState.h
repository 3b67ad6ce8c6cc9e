// TPreviewState: what the live preview keeps from one dialog to the next, for as long as its owner
// keeps it (the plug-in's module: while it stays loaded). It is not stored. A new thing to keep is
// a member with the value that the first dialog starts from.
#pragma once

#include "render/Camera.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

struct TPreviewState {
  /// The view: starts as the three-quarter view of coilgen's --preview.
  TView view{};
  /// What is shown of the coil: the grid, or a consumer's mesh of its map.
  TLevel level = TLevel::Grid;
};

}  // namespace coil
