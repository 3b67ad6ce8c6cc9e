// The preview's searches that take longer than a frame, each away from the frames
// (TBackgroundWork): whether the consumers' meshes of a coil cross themselves (milliseconds a
// level: a dragged thumb asks for a new coil every frame), and the levels' figures with the size
// to advise (tens of milliseconds: every grid size is built and measured).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "coil/ShownCoil.h"
#include "inspect/GridAdvice.h"
#include "inspect/LevelError.h"
#include "inspect/PrimScale.h"
#include "sculptmap/MapConsumers.h"
#include "ui/BackgroundWork.h"

namespace coil {

/// The levels' meshes that the crossing search looks at: the channels and faces of each level but
/// the grid that is built and no sphere, in the order of TConsumerMeshes::levels.
struct TCrossingQuestion {
  std::array<std::vector<TIntPoint>, kLevelCount - 1> channels;
  std::array<std::vector<TIndexTriangle>, kLevelCount - 1> faces;
  std::array<bool, kLevelCount - 1> asked{};
};
/// Whether each of them crosses itself.
using TCrossings = std::array<bool, kLevelCount - 1>;

/// The question about `meshes`, copied.
TCrossingQuestion CrossingQuestion(const TConsumerMeshes& meshes);
TCrossings Crossings(const TCrossingQuestion& question);

using TCrossingSearch = TBackgroundWork<TCrossingQuestion, TCrossings>;

/// The coil, the prim and the viewer's detail that the figures are of.
struct TFigureQuestion {
  TShownCoil coil;
  TPrimScale prim;
  double volumeDetail;
  bool operator==(const TFigureQuestion&) const = default;
};
/// The figures of each level, and the size to advise if there is one.
struct TFigureAnswer {
  std::optional<TCoilFigures> figures;
  std::optional<TGridAdvice> advice;
};
TFigureAnswer Figures(const TFigureQuestion& question);

using TFigureSearch = TBackgroundWork<TFigureQuestion, TFigureAnswer>;

}  // namespace coil
