// How far each level of a coil's map lies from the coil, on the prim and on the screen, and from
// how far the viewer draws it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "inspect/CoilSurface.h"
#include "inspect/ViewDistance.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// The work of one level's measurement: about 70 ms on one core of a desktop, what the thickest
/// coils that fold onto themselves turn after turn take; every other coil takes far less.
inline constexpr std::int64_t kLevelWork = 1'500'000;

/// The largest distance in metres between the surface that `mesh` shows and the coil's own
/// surface, both ways (the Hausdorff distance), on the prim: its triangles where its consumer
/// puts them, or the viewer's placeholder sphere when it is drawn instead. None when the consumer
/// built no mesh (never for a coil's map). Once it is found to be at least `ceiling`, the search
/// stops there and gives what it has found, at least the ceiling. It does no more than `work`
/// (TWorkBudget) and then gives the largest distance found, no more than the true one.
std::optional<double> LevelError(const TLevelMesh& mesh, const TCoilSurface& coil,
                                 double ceiling = std::numeric_limits<double>::infinity(),
                                 std::int64_t work = kLevelWork);

/// What a level of a coil's map comes to.
struct TLevelFigures {
  TLevel level = TLevel::High;
  /// From how far the viewer draws it; empty for the physics shape.
  TDistanceRange distances;
  /// LevelError.
  std::optional<double> errorMetres;
  /// Whether that measurement settled within its work (kLevelWork). Where it did not (a thick
  /// tube that runs into itself turn after turn), the error is at least errorMetres.
  bool errorSettled = true;
  /// For Medium, Low and Lowest when drawn at all: that error in pixels (ScreenPixels) seen from
  /// the start of its range, the nearest at which the viewer draws it.
  std::optional<double> errorPixels;
};

/// High, Medium, Low, Lowest and Physics, in that order.
using TCoilFigures = std::array<TLevelFigures, kLevelCount - 1>;

/// The figures of every level of `meshes`, the consumers' meshes of the map of the coil of
/// `coil` (BuildConsumerMeshes; the crossings are not looked at), seen with the volume detail
/// `volumeDetail` (ViewDistances).
TCoilFigures LevelFigures(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                          double volumeDetail = kDefaultVolumeDetail);

/// The worst error on the screen of a coil's figures: the largest of Medium's, Low's and Lowest's
/// pixels, 0 when none of them is drawn.
double WorstScreenError(const TCoilFigures& figures);

/// The same of the meshes alone, measuring their Medium, Low and Lowest levels only.
double WorstScreenError(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                        double volumeDetail = kDefaultVolumeDetail);

}  // namespace coil
