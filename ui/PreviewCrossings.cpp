/*
 * Picks out the level meshes to test for self-crossing and tests them, and generates a coil afresh
 * to measure its figures and advise a size. Each answer is worked out from its question, which
 * holds its own copy of the input.
 */
#include "ui/PreviewCrossings.h"

#include <memory>

#include "coil/CoilGenerator.h"
#include "inspect/CoilInspection.h"

namespace coil {

TCrossingQuestion CrossingQuestion(const TConsumerMeshes& meshes) {
  TCrossingQuestion question;
  for (std::size_t i = 0; i < meshes.levels.size(); ++i) {
    const TLevelMesh& level = meshes.levels[i];
    // A level not asked about keeps its empty vectors.
    question.asked[i] = level.Built() && !level.placeholder;
    if (!question.asked[i]) continue;
    question.channels[i] = level.channels;
    question.faces[i] = level.faces;
  }
  return question;
}

TCrossings Crossings(const TCrossingQuestion& question) {
  TCrossings crosses{};
  for (std::size_t i = 0; i < crosses.size(); ++i) {
    // The && keeps Crosses from running on a level not asked about, whose answer is then false.
    crosses[i] = question.asked[i] && Crosses(question.channels[i], question.faces[i]);
  }
  return crosses;
}

TFigureAnswer Figures(const TFigureQuestion& question) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings = question.coil.settings;
  // Must come before InspectCoil, which takes the same record.
  GenerateCoil(*record, settings, question.coil.sizeCode);
  TInspectionRequest request;
  request.figures = request.advice = true;
  request.prim = question.prim;
  request.volumeDetail = question.volumeDetail;
  TCoilReport report = InspectCoil(question.coil, *record, request);
  return {std::move(report.figures), std::move(report.advice)};
}

}  // namespace coil
