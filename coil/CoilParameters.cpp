/*
 * Turns coil settings into text by walking the rows of kCoilParameters: ValueIn reads a row's
 * member as an integer, ChoiceOf maps that integer to a named choice, and CoilArgumentWords and
 * SummaryItems switch on the row's kind to word it. The functions work on the settings passed in,
 * not on the process-wide CoilSettings, and keep no state, so they can be called in any order.
 */
#include "coil/CoilParameters.h"

#include <algorithm>
#include <stdexcept>

namespace coil {
namespace {

// A number counted in halves as a number of wholes: "2", "2.5".
std::string InWholes(std::int32_t halves) {
  // Expects a count of zero or more: 7 gives 7 / 2 = 3 and a remainder, so "3.5".
  return std::to_string(halves / 2) + (halves % 2 ? ".5" : "");
}

// `words` with its "{}" replaced by `value`.
std::string Filled(std::string_view words, const std::string& value) {
  const std::size_t slot = words.find("{}");
  if (slot == words.npos) return std::string(words);
  return std::string(words.substr(0, slot)) + value + std::string(words.substr(slot + 2));
}

std::string NumberText(const TCoilParameter& parameter, std::int32_t value) {
  return parameter.halves ? InWholes(value) : std::to_string(value);
}

}  // namespace

std::int32_t TCoilParameter::Default() const {
  // A fresh TCoilSettings carries its member initialisers, so the defaults are stated there alone
  // and not in the table.
  return ValueIn(TCoilSettings{});
}

std::int32_t TCoilParameter::Max(std::int32_t sizeCode) const {
  // With size code 0 the grid has 33 rows, so the limit is 2 * (33 - 5) / 3 = 18.
  return maxBySize ? MaxHalfTurns(GridSizeForCode(sizeCode).RowCount) : max;
}

std::int32_t TCoilParameter::ValueIn(const TCoilSettings& settings) const {
  // The generic lambda serves both pointer types of the variant; the cast turns a bool into 0 or
  // 1.
  return std::visit([&](auto m) { return static_cast<std::int32_t>(settings.*m); }, member);
}

const TParameterChoice& TCoilParameter::ChoiceOf(std::int32_t value) const {
  // The second pass looks for the default: shape 9 matches nothing, then 0 finds "circle". Without
  // choices both passes come up empty and the throw is reached.
  for (const std::int32_t wanted : {value, Default()}) {
    for (const TParameterChoice& choice : choices) {
      if (choice.value == wanted) return choice;
    }
  }
  throw std::invalid_argument("not a parameter of choices");
}

std::span<const TCoilParameter> NumberParameters() {
  // The numbers come first (a test holds the table to it).
  std::size_t numbers = 0;
  // Stops at the first row of another kind, so a number placed after it would be left out of the
  // span.
  while (numbers < kCoilParameters.size() &&
         kCoilParameters[numbers].kind == TParameterKind::Number) {
    ++numbers;
  }
  return std::span(kCoilParameters).first(numbers);
}

const TCoilParameter& CoilParameter(const TSettingsMember& member) {
  for (const TCoilParameter& parameter : kCoilParameters) {
    if (parameter.member == member) return parameter;
  }
  throw std::invalid_argument("not a coil parameter");
}

std::string SizeLabel(std::int32_t sizeCode) {
  const TGridSize grid = GridSizeForCode(sizeCode);
  // Points and rows are one more than the cells between them: 33 x 33 points read "32x32".
  return std::to_string(grid.ProfilePoints - 1) + "x" + std::to_string(grid.RowCount - 1);
}

std::string_view ShapeName(std::int32_t shape) {
  return CoilParameter(&TCoilSettings::Shape).ChoiceOf(shape).name;
}

std::vector<std::string> CoilArgumentWords(const TCoilSettings& settings, std::int32_t sizeCode) {
  std::vector<std::string> words = {"--size", SizeLabel(sizeCode)};
  const auto add = [&words](std::string_view word) { words.emplace_back(word); };
  for (const TCoilParameter& parameter : kCoilParameters) {
    const std::int32_t value = parameter.ValueIn(settings);
    switch (parameter.kind) {
      case TParameterKind::Number:
        add(parameter.option);
        // The raw count, not the wholes of the summary: 4 half turns are written as 4.
        add(std::to_string(value));
        break;
      case TParameterKind::Choice: {
        const TParameterChoice& choice = parameter.ChoiceOf(value);
        if (!parameter.option.empty()) {
          add(parameter.option);
          add(choice.name);
        } else if (!choice.flag.empty()) {
          add(choice.flag);
        }
        break;
      }
      case TParameterKind::Flag:
        if (value) add(parameter.option);
        break;
    }
  }
  return words;
}

std::string CoilArguments(const TCoilSettings& settings, std::int32_t sizeCode) {
  std::string line;
  for (const std::string& word : CoilArgumentWords(settings, sizeCode)) {
    // Words are joined without quoting, which relies on no option or choice name containing a
    // space.
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

std::vector<std::string> SummaryItems(const TCoilSettings& settings) {
  int lastItem = -1;
  for (const TCoilParameter& parameter : kCoilParameters) {
    lastItem = std::max(lastItem, parameter.summary.item);
  }
  const bool polygon = settings.Shape > 0;
  std::vector<std::string> items;
  // Items are built by number, not by row, so "2 turns" and "clockwise" join in item 0 although
  // other rows stand between them.
  for (int item = 0; item <= lastItem; ++item) {
    std::string text;
    const auto add = [&text](std::string_view words) {
      if (words.empty()) return;
      (text += text.empty() ? "" : " ") += words;
    };
    for (std::size_t i = 0; i < kCoilParameters.size(); ++i) {
      const TCoilParameter& parameter = kCoilParameters[i];
      if (parameter.summary.item != item) continue;
      const std::int32_t value = parameter.ValueIn(settings);
      switch (parameter.kind) {
        case TParameterKind::Number: {
          // With the numbers of the item that follow it: one span, from this one to the last.
          std::size_t last = i;
          // Only adjacent rows join a span, so an item's numbers must stand together in the table.
          while (last + 1 < kCoilParameters.size() &&
                 kCoilParameters[last + 1].summary.item == item &&
                 kCoilParameters[last + 1].kind == TParameterKind::Number) {
            ++last;
          }
          const std::int32_t to = kCoilParameters[last].ValueIn(settings);
          std::string span = NumberText(parameter, value);
          if (to != value) span += " to " + NumberText(kCoilParameters[last], to);
          add(Filled(parameter.summary.words, span));
          // Skips the rows that the span has covered; otherwise the bottom width would be worded
          // again.
          i = last;
          break;
        }
        case TParameterKind::Choice: add(parameter.ChoiceOf(value).name); break;
        case TParameterKind::Flag:
          if (value && (polygon || !parameter.polygonOnly)) {
            // "--crystallized" becomes "crystallized". A flag's row needs an option with more than
            // hyphens, or substr throws.
            add(parameter.option.substr(parameter.option.find_first_not_of('-')));
          }
          break;
      }
    }
    if (!text.empty()) items.push_back(std::move(text));
  }
  return items;
}

}  // namespace coil
