// Saving the coil from the preview: the outputs that it offers, the name offered for each, the
// output that a name the user gave stands for, and a file's bytes with the warnings that come with
// them: the bytes that coilgen writes for the same coil, and the warnings that it gives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "coil/ShownCoil.h"
#include "inspect/PrimScale.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// The outputs that the Save dialog offers, as rows of kOutputKinds in the table's order: those
/// with a title for it.
std::vector<std::size_t> SaveOutputs();

/// The name offered for output `row` of the coil `shown` with `level` shown, which says what it
/// holds: "coil-32x32-medium.glb"; the map, which is made of the grid whatever is shown,
/// "coil-32x32.png".
std::u16string OfferedName(const TShownCoil& shown, TLevel level, std::size_t row);

/// The output that a file `name` stands for: the offered output whose extension the name ends
/// with, in any case; else `chosen`, the one the dialog had chosen.
std::size_t OutputOfName(std::u16string_view name, std::size_t chosen);

/// A file to save: its bytes, and what coilgen warns of for them, in the preview's words.
struct TSaveFile {
  std::string bytes;
  std::vector<std::u16string> warnings;
};

/// The file of output `row` for the coil `shown` with `level` shown (the map is the grid's whatever
/// is shown), its meshes on a prim of `prim`: what coilgen writes with the coil's options, --as
/// LEVEL and --prim-size X,Y,Z.
TSaveFile SaveFile(const TShownCoil& shown, TLevel level, const TPrimScale& prim, std::size_t row);

}  // namespace coil
