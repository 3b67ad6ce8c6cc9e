// What coilgen says of a coil: which facts a run's inspection looks at, and the report's facts in
// coilgen's words on its error stream, one line each.
#pragma once

#include <ostream>
#include <string>

#include "coil/OverlapCheck.h"
#include "inspect/CoilInspection.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMapFit.h"
#include "tools/coilgen/Options.h"

namespace coil {

/// What a run looks at: the overlaps for --check and whenever a mesh is written (a printer cannot
/// make a mesh that passes through itself), the map whenever it is written, the levels for --check
/// and --as, their crossings where they are said, the closed mesh for a mesh output.
TInspectionRequest InspectionOf(const TCoilgenOptions& options);

/// Writes to `err` what `report` (of InspectionOf(options)) holds that the user should know: the
/// heights given that the generator moved, the overlaps, what the map cannot hold, --check's line
/// for each level, and what the outputs will be. Throws TCoilgenError when --as names a level that
/// no grid holds.
void ReportCoil(std::ostream& err, const TCoilgenOptions& options, const TCoilReport& report);

/// One line each, without the program's name.
std::string DescribeOverlap(const TTurnOverlap& overlap);
std::string DescribeFlattening(const TSculptMapFit& fit);
std::string DescribeSmallArea(double area);
/// --check's line for a consumer's mesh of the map: its points, how much of the grid's volume it
/// holds, and whether the viewer shows its sphere instead or its mesh crosses itself.
std::string DescribeLevel(const TLevelMesh& level);
/// What that line adds of the level's figures: from how far the viewer draws it ("from 4.50 to
/// 17.0 m", "beyond 31.5 m"), how far off it is on the prim ("off by 0.0405 m") and, where it has
/// one, on the screen ("9.87 px"); each to three significant figures.
std::string DescribeFigures(const TLevelFigures& figures);
/// --check's line of advice: the size to pick, its worst error on the screen and the current
/// size's (`sizeCode`).
std::string DescribeAdvice(const TGridAdvice& advice, std::int32_t sizeCode);

}  // namespace coil
