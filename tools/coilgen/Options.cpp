// coilgen's command line on CLI11: the option tables below, their ranges and meanings from the
// coil's parameter table, and CLI11's reading of a line (--name VALUE, --name=VALUE, --, short
// flags that combine) and its help layout. The half turns are limited by the chosen size, which is
// known only once the whole line is read.
#include "tools/coilgen/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "coil/CoilGenerator.h"
#include "inspect/ViewDistance.h"
#include "text/Quoted.h"
#include "text/Rows.h"
#include "tools/coilgen/CoilgenError.h"

namespace coil {
namespace {

// The columns of the help: the option's name alone on its line, its text indented below it.
constexpr std::size_t kHelpIndent = 6;
constexpr std::size_t kHelpWidth = 80;

constexpr std::string_view kCoilGroup = "Coil";
constexpr std::string_view kOutputGroup =
    "Output (any combination, all written or none; a FILE is created or replaced whole, through "
    "a symbolic link, keeping its permissions; - is standard output, for one output at most)";
constexpr std::string_view kOtherGroup = "Other";

std::string Joined(const std::vector<std::string>& items, std::string_view separator = ", ") {
  std::string list;
  for (const std::string& item : items) (list += list.empty() ? "" : separator) += item;
  return list;
}

std::vector<std::string> SizeLabels() {
  std::vector<std::string> labels;
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code) labels.push_back(SizeLabel(code));
  return labels;
}

// The names of a parameter's choices, as coilgen reads them.
std::vector<std::string> ChoiceNames(const TCoilParameter& parameter) {
  std::vector<std::string> names;
  for (const TParameterChoice& choice : parameter.choices) names.emplace_back(choice.name);
  return names;
}

// A number as coilgen reads every one: the whole text in plain decimal, the same in every locale
// (a whole number: digits with an optional minus, no plus, no base prefix, no fraction). A number
// beyond what T holds is still a number, without a value: too large or too small for any range.
template <typename T>
struct TNumberText {
  bool isNumber;
  std::optional<T> value;
};

template <typename T>
TNumberText<T> ReadNumber(std::string_view text) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || error == std::errc::invalid_argument) return {false, {}};
  if (error == std::errc::result_out_of_range) return {true, {}};
  return {true, value};
}

// An argument that stands for an option rather than a value: "-" (standard output) and negative
// numbers are values.
bool LooksLikeOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

std::string OutsideMessage(std::string_view text, std::int32_t min, std::int32_t max) {
  return std::string(text) + " is outside " + std::to_string(min) + ".." + std::to_string(max);
}

// The check of an option's value: "" if it is good (it may rewrite it), or what is wrong.
using TValueCheck = std::function<std::string(std::string&)>;

// CLI11 gives an option the next argument even when that is another option: such a value counts
// as missing, with CLI11's own words for a missing value.
CLI::Validator ValueCheck(std::string typeName, TValueCheck check) {
  return CLI::Validator(
      [typeName, check](std::string& value) -> std::string {
        if (LooksLikeOption(value)) return "1 required " + typeName + " missing";
        return check ? check(value) : "";
      },
      "");
}

std::string WholeNumberCheck(std::string& value) {
  return ReadNumber<std::int32_t>(value).isNumber ? "" : Quoted(value) + " is not a whole number";
}

// A whole number within min..max, written back in plain decimal for CLI11 to convert (which
// would read a leading 0 as octal).
TValueCheck NumberCheck(std::int32_t min, std::int32_t max) {
  return [min, max](std::string& value) -> std::string {
    const TNumberText<std::int32_t> number = ReadNumber<std::int32_t>(value);
    if (!number.isNumber) return Quoted(value) + " is not a whole number";
    if (!number.value || *number.value < min || *number.value > max) {
      return OutsideMessage(value, min, max);
    }
    value = std::to_string(*number.value);
    return "";
  };
}

// One of `names` in any case, written back as it is listed.
TValueCheck OneOfCheck(const std::vector<std::string>& names) {
  const CLI::Validator member = CLI::IsMember(names, CLI::ignore_case);
  const std::string list = Joined(names);
  return [member, list](std::string& value) -> std::string {
    const std::string given = value;
    if (member(value).empty()) return "";
    return Quoted(given) + " is not one of " + list;
  };
}

// The two sides of WIDTHxHEIGHT as numbers, if they are.
std::pair<TNumberText<std::int32_t>, TNumberText<std::int32_t>> PreviewSides(
    std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == text.npos) return {};
  return {ReadNumber<std::int32_t>(text.substr(0, x)),
          ReadNumber<std::int32_t>(text.substr(x + 1))};
}

std::string PreviewSizeCheck(std::string& value) {
  const auto [width, height] = PreviewSides(value);
  if (!width.isNumber || !height.isNumber)
    return Quoted(value) + " is not WIDTHxHEIGHT, e.g. 640x480";
  const auto within = [](const TNumberText<std::int32_t>& side) {
    return side.value && *side.value >= kMinPreviewSide && *side.value <= kMaxPreviewSide;
  };
  if (!within(width) || !within(height)) {
    return value + " is outside " + std::to_string(kMinPreviewSide) + ".." +
           std::to_string(kMaxPreviewSide) + " on a side";
  }
  return "";
}

// A number as the help and the messages write it: plain decimal, as short as it reads back.
std::string DecimalText(double number) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

const std::string kMeshSizeRange = DecimalText(kMinScale) + ".." + DecimalText(kMaxScale);

// A number within kMinScale..kMaxScale: a scale or a height of the meshes.
std::string MeshSizeCheck(std::string& value) {
  const TNumberText<double> number = ReadNumber<double>(value);
  if (!number.isNumber) return Quoted(value) + " is not a number";
  if (!number.value || !(*number.value >= kMinScale && *number.value <= kMaxScale)) {
    return value + " is outside " + kMeshSizeRange;
  }
  return "";
}

// The sides of a prim, "S" or "X,Y,Z", each a number of metres above 0, if they are.
std::optional<std::array<double, 3>> PrimSides(std::string_view text) {
  std::array<double, 3> sides{};
  std::size_t count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const TNumberText<double> side = ReadNumber<double>(text.substr(start, comma - start));
    if (count == 3 || !side.isNumber || !side.value || !(*side.value > 0) ||
        !std::isfinite(*side.value)) {
      return std::nullopt;
    }
    sides[count] = *side.value;
    if (comma == text.size()) break;
    start = comma + 1;
  }
  if (count == 0) sides[1] = sides[2] = sides[0];
  if (count == 1) return std::nullopt;
  return sides;
}

std::string PrimSizeCheck(std::string& value) {
  if (PrimSides(value)) return "";
  return Quoted(value) + " is not a size in metres above 0, S or X,Y,Z";
}

const std::string kLodFactorRange =
    DecimalText(kLeastVolumeDetail) + ".." + DecimalText(kMostVolumeDetail);

std::string LodFactorCheck(std::string& value) {
  const TNumberText<double> number = ReadNumber<double>(value);
  if (!number.isNumber) return Quoted(value) + " is not a number";
  if (!number.value ||
      !(*number.value >= kLeastVolumeDetail && *number.value <= kMostVolumeDetail)) {
    return value + " is outside " + kLodFactorRange;
  }
  return "";
}

// `paragraph` in lines of at most `width` columns, joined by line breaks; a word longer than a
// line stands alone. CLI11 indents every line.
std::string Wrapped(std::string_view paragraph, std::size_t width) {
  const std::vector<std::string> lines = InRows(
      SplitPieces(paragraph, ' '), std::string(" "),
      [width](const std::string& line) { return line.size() <= width; },
      [](const std::string& word) { return std::vector{word}; });
  return Joined(lines, "\n");
}

std::string HelpParagraph(std::string_view meaning, const std::string& defaults) {
  return Wrapped(std::string(meaning) + "; " + defaults, kHelpWidth - kHelpIndent);
}

std::string NumberDefaults(const TCoilParameter& parameter) {
  if (parameter.maxBySize) {
    std::vector<std::string> limits;
    for (std::int32_t code = 0; code < kSizeCodeCount; ++code) {
      limits.push_back(std::to_string(parameter.Max(code)) + " for " + SizeLabel(code));
    }
    return std::to_string(parameter.min) + "..the size's limit: " + Joined(limits) + "; default " +
           std::to_string(parameter.Default()) + ", or the size's limit if lower";
  }
  std::string text = std::to_string(parameter.min) + ".." + std::to_string(parameter.max) +
                     ", default " + std::to_string(parameter.Default());
  // The generator keeps the heights within the band that the width leaves.
  TCoilSettings used;
  ClampHeights(used);
  if (used.*parameter.Integer() != parameter.Default()) {
    text += ", which the default width makes " + std::to_string(used.*parameter.Integer());
  }
  return text;
}

// The help's layout: the usage and what coilgen does first, each option's name and value on a
// line of its own ("-h, --help"), and its text below it.
class THelpFormatter : public CLI::Formatter {
 public:
  THelpFormatter() { column_width(kHelpIndent); }
  std::string make_description(const CLI::App*) const override { return ""; }
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: coilgen [options]\n"
           "Builds a coil, a closed tube swept along a helix, as a sculpt map grid and\n"
           "writes it out. Lengths and heights are in steps of 1/127 of a unit; the top\n"
           "end is row 0 of the grid. Options take their value as --name VALUE or\n"
           "--name=VALUE; sizes and shapes are names in any case; -- ends the options.\n";
  }
  std::string make_group(std::string group, bool positional,
                         std::vector<const CLI::Option*> options) const override {
    return CLI::Formatter::make_group(Wrapped(group, kHelpWidth), positional, std::move(options));
  }
  std::string make_option_name(const CLI::Option* option, bool) const override {
    std::vector<std::string> names;
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    return Joined(names);
  }
};

// The command line bound to a TCoilgenOptions: what CLI11 reads goes straight into it, except
// the values that need the whole line (the half turns and the size) or a lookup.
class TCommandLine {
 public:
  explicit TCommandLine(TCoilgenOptions& options) : options_(options) {
    app_.name("coilgen");
    app_.formatter(std::make_shared<THelpFormatter>());
    app_.footer("Exit status: " + std::to_string(kExitSuccess) + " on success, " +
                std::to_string(kExitWriteFailed) + " when an output cannot be written, " +
                std::to_string(kExitUsage) + " for a bad\ncommand line, " +
                std::to_string(kExitOverlap) + " when --check finds an overlap.");
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app_.allow_extras();  // reported in coilgen's words (ParseOptions)
    app_.set_help_flag();
    AddCoilOptions();
    AddOutputOptions();
    app_.option_defaults()->group(std::string(kOtherGroup));
    AddFlag("--check", options_.check,
            "warn where the tube runs into itself: where neighbouring turns overlap, and where "
            "the tube reaches across the coil's axis; if it finds any, the exit status is 3 and "
            "the outputs are written all the same. Also say, for each of the viewer's levels and "
            "the physics shape (--as), its points, how much of the grid's volume it holds, and "
            "whether its mesh crosses itself or the viewer shows its sphere instead",
            "default off");
    // Help and version are answered as soon as they are read; the rest of the line is not.
    app_.add_flag_callback(
            "-h,--help", [] { throw CLI::CallForHelp(); }, "show this text")
        ->trigger_on_parse();
    app_.add_flag_callback(
            "-V,--version", [] { throw CLI::CallForVersion(); }, "show the version")
        ->trigger_on_parse();
  }

  CLI::App& App() { return app_; }

  // The values that CLI11 leaves as text, and which options the line names.
  void TakeValues() {
    options_.sizeCode = Index(SizeLabels(), size_);
    for (const TChoiceInput& input : choices_) {
      std::int32_t& value = options_.settings.*input.parameter->Integer();
      for (std::size_t i = 0; i < input.parameter->choices.size(); ++i) {
        const TParameterChoice& choice = input.parameter->choices[i];
        if (choice.name == input.name || input.flags[i]) value = choice.value;
      }
    }
    // Each as its check let it through.
    const auto [width, height] = PreviewSides(previewSize_);
    options_.previewWidth = *width.value;
    options_.previewHeight = *height.value;
    options_.scale = *ReadNumber<double>(scale_).value;
    options_.as = *LevelNamed(as_);
    if (height_->count()) options_.height = ReadNumber<double>(heightText_).value;
    if (primSize_->count()) options_.primSize = PrimSides(primSizeText_);
    options_.lodFactor = *ReadNumber<double>(lodFactor_).value;
    for (const CLI::Option* option : app_.parse_order()) {
      for (const auto& [named, name] : names_) {
        if (named == option && !options_.Given(name)) options_.given.push_back(name);
      }
    }
  }

  // The half turns as given, if they are.
  std::optional<std::string> HalfTurns() const {
    return halfTurns_->count() ? std::optional(halfTurnsText_) : std::nullopt;
  }

 private:
  static std::int32_t Index(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::int32_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  CLI::Option* AddValue(std::string_view name, std::string& value, const std::string& typeName,
                        TValueCheck check, const std::string& help) {
    CLI::Option* option = app_.add_option(std::string(name), value, help);
    option->type_name(typeName)->transform(ValueCheck(typeName, std::move(check)));
    names_.emplace_back(option, name);
    return option;
  }

  void AddFlag(std::string_view name, bool& value, std::string_view help,
               std::string_view defaults) {
    const std::string text = HelpParagraph(help, std::string(defaults));
    CLI::Option* option = app_.add_flag(std::string(name), value, text);
    // A flag takes no value: CLI11 would read --rotated=no as off.
    option->check([](const std::string& given) {
      return given == "true" ? "" : "takes no value (" + Quoted(given) + " given)";
    });
    names_.emplace_back(option, name);
  }

  // One option for each coil parameter, as its row in the parameter table says, in the table's
  // order, after the size.
  void AddCoilOptions() {
    app_.option_defaults()->group(std::string(kCoilGroup));
    const std::vector<std::string> sizes = SizeLabels();
    size_ = sizes[0];
    AddValue("--size", size_, "SIZE", OneOfCheck(sizes),
             HelpParagraph("grid in cells, around the tube x along it",
                           "one of " + Joined(sizes) + "; default " + size_));
    for (const TCoilParameter& parameter : kCoilParameters) {
      switch (parameter.kind) {
        case TParameterKind::Number: AddNumber(parameter); break;
        case TParameterKind::Choice: AddChoice(parameter); break;
        case TParameterKind::Flag:
          AddFlag(parameter.option, options_.settings.*parameter.Flag(), parameter.meaning,
                  parameter.Default() ? "default on" : "default off");
          break;
      }
    }
  }

  // A choice by name (--shape NAME), or by a flag for each choice that has one (--anticlockwise);
  // its value is taken once the line is read (TakeValues).
  void AddChoice(const TCoilParameter& parameter) {
    TChoiceInput& input = choices_.emplace_back();
    input.parameter = &parameter;
    input.flags = std::make_unique<bool[]>(parameter.choices.size());
    const std::string defaults(parameter.ChoiceOf(parameter.Default()).name);
    if (!parameter.option.empty()) {
      const std::vector<std::string> names = ChoiceNames(parameter);
      input.name = defaults;
      std::string typeName(parameter.option.substr(parameter.option.find_first_not_of('-')));
      for (char& c : typeName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      AddValue(
          parameter.option, input.name, typeName, OneOfCheck(names),
          HelpParagraph(parameter.meaning, "one of " + Joined(names) + "; default " + defaults));
    }
    for (std::size_t i = 0; i < parameter.choices.size(); ++i) {
      if (parameter.choices[i].flag.empty()) continue;
      AddFlag(parameter.choices[i].flag, input.flags[i], parameter.meaning, "default " + defaults);
    }
  }

  void AddNumber(const TCoilParameter& parameter) {
    const std::string help = HelpParagraph(parameter.meaning, NumberDefaults(parameter));
    if (parameter.maxBySize) {
      // Read once the size is known (ParseOptions).
      halfTurns_ = AddValue(parameter.option, halfTurnsText_, "N", WholeNumberCheck, help);
      return;
    }
    CLI::Option* option = app_.add_option(std::string(parameter.option),
                                          options_.settings.*parameter.Integer(), help);
    option->type_name("N")->transform(ValueCheck("N", NumberCheck(parameter.min, parameter.max)));
    names_.emplace_back(option, parameter.option);
  }

  void AddOutputOptions() {
    app_.option_defaults()->group(std::string(kOutputGroup));
    for (std::size_t i = 0; i < kOutputCount; ++i) {
      AddValue(kOutputKinds[i].option, options_.outputs[i], "FILE", nullptr,
               HelpParagraph(kOutputKinds[i].help, "default none"));
    }
    const TCoilgenOptions defaults;
    previewSize_ =
        std::to_string(defaults.previewWidth) + "x" + std::to_string(defaults.previewHeight);
    AddValue("--preview-size", previewSize_, "WxH", PreviewSizeCheck,
             HelpParagraph("size of the preview in pixels",
                           "each side " + std::to_string(kMinPreviewSide) + ".." +
                               std::to_string(kMaxPreviewSide) + ", default " + previewSize_));
    std::vector<std::string> levels;
    for (const TLevelInfo& level : kLevels) levels.emplace_back(level.name);
    as_ = levels.front();
    AddValue(
        "--as", as_, "NAME", OneOfCheck(levels),
        HelpParagraph("write every output but " + OutputOptions(TOutputSource::Map) +
                          " from what a program that reads the "
                          "sculpt map builds of it: grid, the grid itself; high, medium, low "
                          "and lowest, the viewer's levels of detail from near to far; physics, "
                          "the simulator's physics shape. A mesh of a viewer's level is shaded "
                          "smoothly, as the viewer shades it",
                      "one of " + Joined(levels) + "; default " + as_));
    scale_ = "1";
    AddValue(
        "--scale", scale_, "FACTOR", MeshSizeCheck,
        HelpParagraph("multiply every coordinate of the " + OutputOptions(TOutputSource::Mesh) +
                          " meshes by FACTOR, e.g. to give a printer millimetres",
                      kMeshSizeRange + ", default 1 (the grid's units)"));
    height_ = AddValue("--height", heightText_, "H", MeshSizeCheck,
                       HelpParagraph("scale the " + OutputOptions(TOutputSource::Mesh) +
                                         " meshes to H units tall along the coil's axis "
                                         "(--height 40 for a print 40 mm tall), in place of "
                                         "--scale",
                                     kMeshSizeRange + ", default none"));
    primSize_ = AddValue(
        "--prim-size", primSizeText_, "S|X,Y,Z", PrimSizeCheck,
        HelpParagraph("the size in metres of the sculpted prim that the map is for, one for every "
                      "side or its x, y and z: --check says from how far the viewer draws each "
                      "level of it and how far off it is there; and the " +
                          OutputOptions(TOutputSource::Mesh) +
                          " meshes stand where the viewer puts the map's points on it, in metres "
                          "(an STL in millimetres), in place of --scale",
                      "each above 0, default 1"));
    lodFactor_ = "1";
    AddValue("--lod-factor", lodFactor_, "K", LodFactorCheck,
             HelpParagraph("the viewer's volume detail setting, which draws every level from K "
                           "times as far (its default is 1; many people choose 2 or 4)",
                           kLodFactorRange + ", default 1"));
  }

  // What the command line says of a parameter of choices.
  struct TChoiceInput {
    const TCoilParameter* parameter = nullptr;
    std::string name;               // the choice named by its option, if it has one
    std::unique_ptr<bool[]> flags;  // for each choice: whether its flag was given
  };

  TCoilgenOptions& options_;
  CLI::App app_;
  std::string size_;
  std::list<TChoiceInput> choices_;  // CLI11 holds their addresses
  std::string previewSize_;
  std::string as_;
  std::string scale_;
  std::string heightText_;
  CLI::Option* height_ = nullptr;
  std::string primSizeText_;
  CLI::Option* primSize_ = nullptr;
  std::string lodFactor_;
  std::string halfTurnsText_;
  CLI::Option* halfTurns_ = nullptr;
  std::vector<std::pair<const CLI::Option*, std::string_view>> names_;
};

// A command line that cannot be run: what was wrong, and where to read more.
TCoilgenError UsageError(const std::string& message) {
  return TCoilgenError(kExitUsage, message + " (see coilgen --help)");
}

// What CLI11 left over, in coilgen's words: an option that it does not know, or an argument
// where coilgen takes none (after --, every argument is one); nothing if only -- is left.
void RefuseLeftOver(const std::vector<std::string>& extras) {
  if (extras.empty() || extras == std::vector<std::string>{"--"}) return;
  const bool afterDoubleDash = extras.front() == "--";
  const std::string& arg = extras[afterDoubleDash ? 1 : 0];
  if (!afterDoubleDash && LooksLikeOption(arg)) {
    throw UsageError("unknown option " + Quoted(arg.substr(0, arg.find('='))));
  }
  throw UsageError("unexpected argument " + Quoted(arg));
}

// The rules that involve more than one option.
void ApplyRulesAcrossOptions(TCoilgenOptions& options,
                             const std::optional<std::string>& halfTurnsText) {
  const TCoilParameter& halfTurns = CoilParameter(&TCoilSettings::TotalCoils);
  const std::int32_t limit = halfTurns.Max(options.sizeCode);
  if (halfTurnsText) {
    const std::optional<std::int32_t> number = ReadNumber<std::int32_t>(*halfTurnsText).value;
    if (!number || *number < halfTurns.min || *number > limit) {
      throw UsageError("--half-turns: " + OutsideMessage(*halfTurnsText, halfTurns.min, limit) +
                       " for size " + SizeLabel(options.sizeCode));
    }
    options.settings.TotalCoils = *number;
  } else if (options.settings.TotalCoils > limit) {
    // As the dialog does: its half-turn slider cannot go past the size's limit.
    options.settings.TotalCoils = limit;
  }

  // One of them sizes the meshes.
  std::vector<std::string_view> sizing;
  for (const std::string_view option : {"--scale", "--height", "--prim-size"}) {
    if (options.Given(option)) sizing.push_back(option);
  }
  if (sizing.size() > 1) {
    throw UsageError(std::string(sizing[0]) + " and " + std::string(sizing[1]) +
                     " both size the meshes: give one of them");
  }

  if (WantedOutputs(options).empty() && !options.check) {
    std::vector<std::string> names;
    for (const TOutputKind& output : kOutputKinds) names.emplace_back(output.option);
    throw UsageError("nothing to do: give " + Joined(names) + " or --check");
  }
}

}  // namespace

bool TCoilgenOptions::Given(std::string_view name) const {
  return std::find(given.begin(), given.end(), name) != given.end();
}

const std::string& TCoilgenOptions::Path(std::string_view option) const {
  for (std::size_t i = 0; i < kOutputCount; ++i) {
    if (kOutputKinds[i].option == option) return outputs[i];
  }
  throw std::invalid_argument("not an output's option");
}

std::vector<std::size_t> WantedOutputs(const TCoilgenOptions& options) {
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < kOutputCount; ++i) {
    if (!options.outputs[i].empty()) wanted.push_back(i);
  }
  return wanted;
}

TCoilgenOptions ParseOptions(const std::vector<std::string_view>& args) {
  TCoilgenOptions options;
  TCommandLine line(options);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    line.App().parse(reversed);
  } catch (const CLI::CallForHelp&) {
    options.info = TInfoRequest::Help;
    return options;
  } catch (const CLI::CallForVersion&) {
    options.info = TInfoRequest::Version;
    return options;
  } catch (const CLI::Error& error) {
    throw UsageError(error.what());
  }
  RefuseLeftOver(line.App().remaining());
  line.TakeValues();
  ApplyRulesAcrossOptions(options, line.HalfTurns());
  return options;
}

std::string HelpText() {
  TCoilgenOptions options;
  return TCommandLine(options).App().help();
}

}  // namespace coil
