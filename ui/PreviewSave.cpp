/*
 * Turns the shown coil into the bytes of one chosen output, and matches outputs to file names.
 * Rows of kOutputKinds identify the outputs throughout: SaveOutputs picks those on offer,
 * OfferedName and OutputOfName go from row to name and back, and SaveFile generates the coil anew,
 * inspects it and hands the result to the row's writer. LevelOf serves both the name and the
 * contents, so the two agree on the level.
 */
#include "ui/PreviewSave.h"

#include <memory>
#include <stdexcept>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "formats/OutputTable.h"
#include "inspect/CoilInspection.h"
#include "text/Widened.h"
#include "ui/PreviewStatus.h"

namespace coil {
namespace {

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EndsWithInAnyCase(std::u16string_view name, std::string_view end) {
  // Also keeps the subtraction below from wrapping round for a name shorter than the extension.
  if (name.size() < end.size()) return false;
  const std::u16string_view tail = name.substr(name.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (Lower(tail[i]) != Lower(static_cast<char16_t>(end[i]))) return false;
  }
  return true;
}

// What the file is made of: the map is the grid's whatever is shown.
TLevel LevelOf(std::size_t row, TLevel shown) {
  return kOutputKinds[row].source == TOutputSource::Map ? TLevel::Grid : shown;
}

}  // namespace

std::vector<std::size_t> SaveOutputs() {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < kOutputCount; ++row) {
    if (!kOutputKinds[row].saveTitle.empty()) rows.push_back(row);
  }
  return rows;
}

std::u16string OfferedName(const TShownCoil& shown, TLevel level, std::size_t row) {
  // Appended, not u"-" + ...: GCC 12 warns falsely of an overlapping copy in that operator+.
  std::u16string name = u"coil-";
  name += Widened(SizeLabel(shown.sizeCode));
  if (LevelOf(row, level) != TLevel::Grid) (name += u'-') += Widened(InfoOf(level).name);
  return name += Widened(kOutputKinds[row].extension);
}

std::size_t OutputOfName(std::u16string_view name, std::size_t chosen) {
  // The first match in the table's order wins, so the order matters if one extension is the tail
  // of another.
  for (const std::size_t row : SaveOutputs()) {
    if (EndsWithInAnyCase(name, kOutputKinds[row].extension)) return row;
  }
  return chosen;
}

TSaveFile SaveFile(const TShownCoil& shown, TLevel level, const TPrimScale& prim, std::size_t row) {
  const TOutputKind& kind = kOutputKinds[row];
  const bool mesh = kind.source == TOutputSource::Mesh;
  // What coilgen looks at for this one output, --as the level and --prim-size the prim.
  TInspectionRequest request;
  request.as = LevelOf(row, level);
  request.overlaps = request.mesh = request.meshOfMap = mesh;
  // Crossings are asked for only when a mesh is written at a level other than the grid; a grid
  // mesh or a map goes without.
  request.crossings = mesh && request.as != TLevel::Grid;
  request.map = kind.source == TOutputSource::Map;

  const auto record = std::make_unique<TSPCtrlState>();
  // GenerateCoil works on a copy, so the shown coil that InspectCoil gets next still has its own
  // settings.
  TCoilSettings settings = shown.settings;
  GenerateCoil(*record, settings, shown.sizeCode);
  const TCoilReport report = InspectCoil(shown, *record, request);

  // Stops before the writer runs, as it would otherwise get a mesh output without a mesh.
  if (mesh && !report.mesh) {
    throw std::runtime_error("the " + LevelItem(request.as) + " has more points than a grid holds");
  }
  TOutputCoil coil{report.used, shown.sizeCode, *record, report.grid, request.as, report.AsLevel()};
  // Points into report, which therefore has to live until the writer has returned.
  if (report.mesh) coil.mesh = &*report.mesh;
  coil.meshSize.prim = {prim.x, prim.y, prim.z};
  TSaveFile file{kind.write(coil), {}};
  for (const TReportWarning warning : report.Warnings()) {
    file.warnings.push_back(WarningText(warning, report));
  }
  return file;
}

}  // namespace coil
