// The coil parameters as the user sets them, one row each with everything about it: its kind
// (a number within a range, one of a few named choices, or a flag), its range and default, its unit
// and meaning, the registry value that holds it, coilgen's option for it, and how a one-line
// summary of a coil words it; and the names of the grid sizes. The settings store, coilgen's
// options, help and file headers, the dialog's binding (ui/CoilDlgForm.h) and the tests all loop
// over these rows. Adding a parameter: README.md, "Adding a coil parameter".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "coil/CoilSettings.h"

namespace coil {

/// The member of TCoilSettings that holds a parameter: an integer or a flag.
using TSettingsMember = std::variant<std::int32_t TCoilSettings::*, bool TCoilSettings::*>;

/// How the user sets a parameter: a number within a range (a track bar, an option with a value),
/// one of a few named choices (a list or radio buttons, an option with a name or a flag for a
/// choice), or a flag (a check box, an option alone).
enum class TParameterKind { Number, Choice, Flag };

/// One value of a parameter of named choices.
struct TParameterChoice {
  std::int32_t value;
  std::string_view name;  // as coilgen reads it and the summary says it, e.g. "hexagon"
  /// coilgen's flag that picks this choice, e.g. "--anticlockwise", for a parameter without an
  /// option of its own; empty for none.
  std::string_view flag;
};

inline constexpr auto kShapeChoices = std::to_array<TParameterChoice>({
    {0, "circle", ""},
    {1, "triangle", ""},
    {2, "square", ""},
    {3, "pentagon", ""},
    {4, "hexagon", ""},
    {5, "heptagon", ""},
    {6, "octagon", ""},
});
inline constexpr auto kDirectionChoices = std::to_array<TParameterChoice>({
    {1, "clockwise", ""},
    {-1, "anticlockwise", "--anticlockwise"},
});

/// How a coil's one-line summary (an STL file's header) words a parameter: in item `item` (items
/// in increasing order; -1: not in the summary), after the item's parameters before it and a
/// space. A number reads as `words` with "{}" for its value, and an item's numbers as one span
/// from the first to the last ("width 20", "width 20 to 30"); a choice reads as its name, a flag
/// as its option's name when it is on (and applies).
struct TSummaryWords {
  int item = -1;
  std::string_view words;
};

struct TCoilParameter {
  std::string_view name;  // as in TCoilSettings
  TSettingsMember member;
  TParameterKind kind;
  std::int32_t min;  // a number's range
  std::int32_t max;  // ignored when maxBySize
  bool maxBySize;    // the largest value is MaxHalfTurns of the grid's rows
  bool halves;       // a number counted in halves, shown as value / 2 (half turns as turns)
  std::span<const TParameterChoice> choices;  // a choice's values
  bool polygonOnly;  // means something for a polygon only (Shape > 0); the dialog offers it so
  std::string_view unit;
  std::string_view meaning;        // for the option's help
  std::u16string_view storedName;  // the registry value that holds it
  std::string_view option;  // coilgen's option, e.g. "--width-top"; empty for choices by flag
  TSummaryWords summary;

  /// The value that the module starts with (a flag as 0 or 1).
  std::int32_t Default() const;
  /// The largest value that the dialog allows with the grid of `sizeCode`.
  std::int32_t Max(std::int32_t sizeCode) const;
  /// The integer member; throws std::bad_variant_access for a flag.
  std::int32_t TCoilSettings::*Integer() const { return std::get<0>(member); }
  /// The flag member; throws std::bad_variant_access for an integer.
  bool TCoilSettings::*Flag() const { return std::get<1>(member); }
  /// The value of the parameter in `settings` (a flag as 0 or 1).
  std::int32_t ValueIn(const TCoilSettings& settings) const;
  /// A choice's choice for `value`; the default's for a value that none has (the generator builds
  /// a circle for a shape outside 0..6). Throws std::invalid_argument for a number or a flag.
  const TParameterChoice& ChoiceOf(std::int32_t value) const;
};

inline constexpr std::string_view kStepsUnit = "steps of 1/127";
inline constexpr std::string_view kHeightStepsUnit =
    "steps of 1/127 from z = -1 (0) to z = 128/127 (255)";

/// Every parameter, in the order in which the registry holds them: the numbers first, in the
/// order of the dialog's track bars, then the direction, the shape and the polygon's options.
/// Each row: name, member, kind, min, max, maxBySize, halves, choices, polygonOnly, unit, meaning,
/// stored name, option, summary.
inline constexpr auto kCoilParameters = std::to_array<TCoilParameter>({
    {"TotalCoils",
     &TCoilSettings::TotalCoils,
     TParameterKind::Number,
     1,
     0,
     true,
     true,
     {},
     false,
     "half turns",
     "half turns of the helix",
     u"TotalCoils",
     "--half-turns",
     {0, "{} turns"}},
    {"WidthTop",
     &TCoilSettings::WidthTop,
     TParameterKind::Number,
     0,
     127,
     false,
     false,
     {},
     false,
     kStepsUnit,
     "full width of the tube at the top end (row 0)",
     u"Width Top",
     "--width-top",
     {2, "width {}"}},
    {"WidthBottom",
     &TCoilSettings::WidthBottom,
     TParameterKind::Number,
     0,
     127,
     false,
     false,
     {},
     false,
     kStepsUnit,
     "full width of the tube at the bottom end (last row)",
     u"Width Bottom",
     "--width-bottom",
     {2, "width {}"}},
    {"ZPosTop",
     &TCoilSettings::ZPosTop,
     TParameterKind::Number,
     0,
     255,
     false,
     false,
     {},
     false,
     kHeightStepsUnit,
     "height of the centre line at the top end, z = (N - 127) / 127; kept within width..255 - "
     "width",
     u"Z-Pos Top",
     "--z-top",
     {3, "z {}"}},
    {"ZPosBottom",
     &TCoilSettings::ZPosBottom,
     TParameterKind::Number,
     0,
     255,
     false,
     false,
     {},
     false,
     kHeightStepsUnit,
     "height of the centre line at the bottom end, the same way",
     u"Z-Pos Bottom",
     "--z-bottom",
     {3, "z {}"}},
    {"DiameterTop",
     &TCoilSettings::DiameterTop,
     TParameterKind::Number,
     1,
     255,
     false,
     false,
     {},
     false,
     kStepsUnit,
     "full diameter of the helix at the top end",
     u"Diameter Top",
     "--diameter-top",
     {4, "diameter {}"}},
    {"DiameterBottom",
     &TCoilSettings::DiameterBottom,
     TParameterKind::Number,
     1,
     255,
     false,
     false,
     {},
     false,
     kStepsUnit,
     "full diameter of the helix at the bottom end",
     u"Diameter Bottom",
     "--diameter-bottom",
     {4, "diameter {}"}},
    {"Clockwize",
     &TCoilSettings::Clockwize,
     TParameterKind::Choice,
     -1,
     1,
     false,
     false,
     kDirectionChoices,
     false,
     "",
     "wind the coil anticlockwise",
     u"Clockwize",
     "",
     {0, ""}},
    {"Shape",
     &TCoilSettings::Shape,
     TParameterKind::Choice,
     0,
     6,
     false,
     false,
     kShapeChoices,
     false,
     "",
     "cross-section of the tube",
     u"Shape",
     "--shape",
     {1, ""}},
    {"ShapeRotated",
     &TCoilSettings::ShapeRotated,
     TParameterKind::Flag,
     0,
     1,
     false,
     false,
     {},
     true,
     "",
     "turn the polygon back by half a side (no effect on a circle)",
     u"Shape Rotated",
     "--rotated",
     {1, ""}},
    {"ShapeCrystallized",
     &TCoilSettings::ShapeCrystallized,
     TParameterKind::Flag,
     0,
     1,
     false,
     false,
     {},
     true,
     "",
     "facet the polygon: its side points gather on the corners (no effect on a circle)",
     u"Shape Crystallized",
     "--crystallized",
     {1, ""}},
});

/// The rows of kCoilParameters that are numbers.
std::span<const TCoilParameter> NumberParameters();

/// The row of `member`; throws std::invalid_argument for a member without one.
const TCoilParameter& CoilParameter(const TSettingsMember& member);

/// The grid size codes that the dialog offers: 0 .. kSizeCodeCount - 1.
inline constexpr std::int32_t kSizeCodeCount = 7;

/// The size list's label of a size code, e.g. "32x32": cells around the tube, a lower-case x,
/// cells along it.
std::string SizeLabel(std::int32_t sizeCode);

/// The name of a shape code, e.g. "circle"; "circle" for codes outside 0..6.
std::string_view ShapeName(std::int32_t shape);

/// coilgen's options that give `settings` and `sizeCode`, word by word: "--size", "32x32",
/// "--half-turns", "4", ..., every number and choice spelled out and each flag that is on, in the
/// table's order.
std::vector<std::string> CoilArgumentWords(const TCoilSettings& settings, std::int32_t sizeCode);
/// The same words as one line, e.g. "--size 32x32 --half-turns 4 ...".
std::string CoilArguments(const TCoilSettings& settings, std::int32_t sizeCode);

/// The summary of the parameters of `settings` in the items that their rows give, each item's
/// words joined by spaces: e.g. {"2 turns clockwise", "circle", "width 20", "z 20 to 235",
/// "diameter 214"}.
std::vector<std::string> SummaryItems(const TCoilSettings& settings);

}  // namespace coil
