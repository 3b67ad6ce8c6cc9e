// The preview's status: what it says of a coil, a few short lines, in the preview's words. The
// facts are the coil's report (inspect/CoilInspection.h), which coilgen words too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coil/OverlapCheck.h"
#include "coil/ShownCoil.h"
#include "inspect/CoilInspection.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// One line of the status, and whether it is a warning (shown in a colour of its own). Its items
/// are shown one after another with a space between; a line that is wrapped breaks between them,
/// and inside one only where it alone is wider than a row.
struct TStatusLine {
  std::vector<std::u16string> items;
  bool warning = false;

  TStatusLine(std::u16string text, bool isWarning) : items{std::move(text)}, warning(isWarning) {}
  /// A line of several items.
  static TStatusLine Items(std::vector<std::u16string> items, bool isWarning);
  std::u16string Text() const;
  bool operator==(const TStatusLine&) const = default;
};

/// What the preview's report of a coil looks at: everything but the closed mesh; the crossings
/// are asked for apart (they take the most time).
TInspectionRequest PreviewInspection(bool crossings);

/// The status of a coil, one short line each: what is shown of it (its grid, "Grid: 1089 points
/// (33 x 33)", or a level, its vertices and its share of the grid's volume, and where the report
/// has its figures, from how far the viewer draws it and how far off it is: "Seen from 4.50 to
/// 17.0 m, off by 9.77 px (0.0470 m)"), the grid size to pick if the report advises one, the
/// heights that OK will move ("Z top 0 -> 20, Z bottom 255 -> 235"), where the tube runs into
/// itself, what its sculpt map cannot hold, and from which level the consumers' meshes cross
/// themselves or become the viewer's sphere. `report` is of PreviewInspection.
std::vector<TStatusLine> PreviewStatus(const TCoilReport& report, TLevel shownLevel);
/// The same, for a coil that the caller has not generated: generated into a record of its own.
std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, TLevel shownLevel = TLevel::Grid);
/// A warning of `report` for a file to save, as one sentence: "The turns overlap, so the mesh
/// passes through itself, which a printer cannot make."
std::u16string WarningText(TReportWarning warning, const TCoilReport& report);

/// The status's one line for the overlaps of `kind` ("Neighbouring turns overlap from 0.25 to
/// 1.50 turns"): from the earliest start of its stretches to the latest end; none if it has none.
std::optional<TStatusLine> OverlapStatus(const std::vector<TTurnOverlap>& overlaps,
                                         TOverlapKind kind);

}  // namespace coil
