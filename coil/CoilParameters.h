// The coil parameters as the user sets them, one row each with everything about it: its range
// and default, its unit and meaning, the registry value that holds it, coilgen's option for it,
// and the dialog's track bar and label that show it; and the names of the grid sizes and shapes.
// The settings store, the dialog, coilgen's options and help, and the tests all read them here.
// A new parameter is one row here and its use in the generator (and a control on the form).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "coil/CoilSettings.h"

namespace coil {

/// The member of TCoilSettings that holds a parameter: an integer or a flag.
using TSettingsMember = std::variant<std::int32_t TCoilSettings::*, bool TCoilSettings::*>;

/// How the user sets a parameter: a number within a range (a track bar, an option with a value),
/// the winding direction (two radio buttons, an option for the other way), the shape (a list, an
/// option with a name) or an option of a polygon (a check box, an option alone).
enum class TParameterInput { Number, Direction, Shape, PolygonOption };

struct TCoilParameter {
  std::string_view name;  // as in TCoilSettings
  TSettingsMember member;
  TParameterInput input;
  std::int32_t min;  // a number's range
  std::int32_t max;  // ignored when maxBySize
  bool maxBySize;    // the largest value is MaxHalfTurns of the grid's rows
  std::string_view unit;
  std::string_view meaning;         // for the option's help
  std::u16string_view storedName;   // the registry value that holds it
  std::string_view option;          // coilgen's option, e.g. "--width-top"
  int dialogRow;                    // a number's track bar and label: TrackBar<row>, Label<row>
  std::u16string_view dialogLabel;  // what that label shows before the value, e.g. u"top: "

  /// The value that the module starts with (a flag as 0 or 1).
  std::int32_t Default() const;
  /// The largest value that the dialog allows with the grid of `sizeCode`.
  std::int32_t Max(std::int32_t sizeCode) const;
  /// The integer member; throws std::bad_variant_access for a flag.
  std::int32_t TCoilSettings::*Integer() const { return std::get<0>(member); }
};

inline constexpr std::string_view kStepsUnit = "steps of 1/127";
inline constexpr std::string_view kHeightStepsUnit =
    "steps of 1/127 from z = -1 (0) to z = 128/127 (255)";

/// Every parameter, in the order in which the registry holds them: the numbers first, in the
/// order of the dialog's track bars, then the direction, the shape and the polygon's options.
/// Each row: name, member, input, min, max, maxBySize, unit, meaning, stored name, option, dialog
/// row and label.
inline constexpr auto kCoilParameters = std::to_array<TCoilParameter>({
    {"TotalCoils", &TCoilSettings::TotalCoils, TParameterInput::Number, 1, 0, true, "half turns",
     "half turns of the helix", u"TotalCoils", "--half-turns", 1, u"total coils: "},
    {"WidthTop", &TCoilSettings::WidthTop, TParameterInput::Number, 0, 127, false, kStepsUnit,
     "full width of the tube at the top end (row 0)", u"Width Top", "--width-top", 2, u"top: "},
    {"WidthBottom", &TCoilSettings::WidthBottom, TParameterInput::Number, 0, 127, false, kStepsUnit,
     "full width of the tube at the bottom end (last row)", u"Width Bottom", "--width-bottom", 3,
     u"bottom: "},
    {"ZPosTop", &TCoilSettings::ZPosTop, TParameterInput::Number, 0, 255, false, kHeightStepsUnit,
     "height of the centre line at the top end, z = (N - 127) / 127; kept within width..255 - "
     "width",
     u"Z-Pos Top", "--z-top", 4, u"top: "},
    {"ZPosBottom", &TCoilSettings::ZPosBottom, TParameterInput::Number, 0, 255, false,
     kHeightStepsUnit, "height of the centre line at the bottom end, the same way", u"Z-Pos Bottom",
     "--z-bottom", 5, u"bottom: "},
    {"DiameterTop", &TCoilSettings::DiameterTop, TParameterInput::Number, 1, 255, false, kStepsUnit,
     "full diameter of the helix at the top end", u"Diameter Top", "--diameter-top", 6, u"top: "},
    {"DiameterBottom", &TCoilSettings::DiameterBottom, TParameterInput::Number, 1, 255, false,
     kStepsUnit, "full diameter of the helix at the bottom end", u"Diameter Bottom",
     "--diameter-bottom", 7, u"bottom: "},
    {"Clockwize", &TCoilSettings::Clockwize, TParameterInput::Direction, -1, 1, false, "",
     "wind the coil anticlockwise", u"Clockwize", "--anticlockwise", 0, u""},
    {"Shape", &TCoilSettings::Shape, TParameterInput::Shape, 0, 6, false, "",
     "cross-section of the tube", u"Shape", "--shape", 0, u""},
    {"ShapeRotated", &TCoilSettings::ShapeRotated, TParameterInput::PolygonOption, 0, 1, false, "",
     "turn the polygon back by half a side (no effect on a circle)", u"Shape Rotated", "--rotated",
     0, u""},
    {"ShapeCrystallized", &TCoilSettings::ShapeCrystallized, TParameterInput::PolygonOption, 0, 1,
     false, "", "facet the polygon: its side points gather on the corners (no effect on a circle)",
     u"Shape Crystallized", "--crystallized", 0, u""},
});

/// The rows of kCoilParameters that are numbers.
std::span<const TCoilParameter> NumberParameters();

/// The row of `member`; throws std::invalid_argument for a member without one.
const TCoilParameter& CoilParameter(const TSettingsMember& member);

/// The number whose track bar is TrackBar<row>; throws std::invalid_argument for another row.
const TCoilParameter& ParameterOfDialogRow(int row);

/// The grid size codes that the dialog offers: 0 .. kSizeCodeCount - 1.
inline constexpr std::int32_t kSizeCodeCount = 7;

/// The size list's label of a size code, e.g. "32x32": cells around the tube, a lower-case x,
/// cells along it.
std::string SizeLabel(std::int32_t sizeCode);

/// The shapes by code, 0 .. 6, as the dialog's shape list shows them.
inline constexpr std::array<std::string_view, 7> kShapeNames = {
    "Circle", "Triangle", "Square", "Pentagon", "Hexagon", "Heptagon", "Octagon"};

}  // namespace coil
