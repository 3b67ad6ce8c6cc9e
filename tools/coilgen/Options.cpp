// The option table of coilgen and the reading of a command line against it. Ranges are those
// of the dialog's controls; the half turns are limited by the chosen size, which is known only
// once the whole line is read.
#include "tools/coilgen/Options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "coil/CoilGenerator.h"
#include "tools/coilgen/Coilgen.h"
#include "tools/coilgen/Quoted.h"

namespace coil {
namespace {

constexpr std::size_t kHelpWidth = 80;

enum class TKind {
  Size,
  HalfTurns,
  Number,
  Anticlockwise,
  Shape,
  Flag,
  Path,
  PreviewSize,
  Scale,
  Check,
  Help,
  Version
};

struct TOption {
  std::string_view name;
  TKind kind;
  std::string_view shortName;  // e.g. "-h"; empty for most
  std::string_view valueName;  // empty for an option without a value
  std::string_view help;       // for a coil parameter, its meaning is said by its own table
  std::int32_t TCoilSettings::*number = nullptr;  // Number, HalfTurns
  bool TCoilSettings::*flag = nullptr;            // Flag
  std::string TCoilgenOptions::*path = nullptr;   // Path
};

constexpr TOption kOptions[] = {
    {"--size", TKind::Size, "", "SIZE", "grid in cells, around the tube x along it"},
    {"--half-turns", TKind::HalfTurns, "", "N", "", &TCoilSettings::TotalCoils},
    {"--width-top", TKind::Number, "", "N", "", &TCoilSettings::WidthTop},
    {"--width-bottom", TKind::Number, "", "N", "", &TCoilSettings::WidthBottom},
    {"--z-top", TKind::Number, "", "N", "", &TCoilSettings::ZPosTop},
    {"--z-bottom", TKind::Number, "", "N", "", &TCoilSettings::ZPosBottom},
    {"--diameter-top", TKind::Number, "", "N", "", &TCoilSettings::DiameterTop},
    {"--diameter-bottom", TKind::Number, "", "N", "", &TCoilSettings::DiameterBottom},
    {"--anticlockwise", TKind::Anticlockwise, "", "", "wind the coil anticlockwise"},
    {"--shape", TKind::Shape, "", "SHAPE", "cross-section of the tube"},
    {"--rotated", TKind::Flag, "", "",
     "turn the polygon back by half a side (no effect on a circle)", nullptr,
     &TCoilSettings::ShapeRotated},
    {"--crystallized", TKind::Flag, "", "",
     "facet the polygon: its side points gather on the corners (no effect on a circle)", nullptr,
     &TCoilSettings::ShapeCrystallized},
    {"--png", TKind::Path, "", "FILE",
     "write the sculpt map: a lossless 8-bit RGB PNG of 2 x 2 pixels a cell (64 x 64 for 32x32) "
     "to use with stitching type sphere; channel = round(127 c + 127)",
     nullptr, nullptr, &TCoilgenOptions::pngPath},
    {"--obj", TKind::Path, "", "FILE",
     "write the surface as a Wavefront OBJ of quads, wound outwards", nullptr, nullptr,
     &TCoilgenOptions::objPath},
    {"--stl", TKind::Path, "", "FILE",
     "write the coil as a closed mesh in binary STL, for slicers and 3D printing", nullptr,
     nullptr, &TCoilgenOptions::stlPath},
    {"--gltf", TKind::Path, "", "FILE",
     "write the closed mesh as binary glTF 2.0 (.glb), with normals and the sculpt map's texture "
     "coordinates, for 3D tools",
     nullptr, nullptr, &TCoilgenOptions::gltfPath},
    {"--dae", TKind::Path, "", "FILE",
     "write the closed mesh as COLLADA 1.4.1 (.dae), Z up, with normals and texture coordinates, "
     "for mesh uploads",
     nullptr, nullptr, &TCoilgenOptions::daePath},
    {"--scale", TKind::Scale, "", "FACTOR",
     "multiply every coordinate of the --stl, --gltf and --dae meshes by FACTOR, e.g. to give a "
     "printer millimetres"},
    {"--grid", TKind::Path, "", "FILE",
     "write the control points as little-endian float32 x, y, z; u outer, v inner", nullptr,
     nullptr, &TCoilgenOptions::gridPath},
    {"--preview", TKind::Path, "", "FILE", "write a shaded picture of the coil as a PNG", nullptr,
     nullptr, &TCoilgenOptions::previewPath},
    {"--preview-size", TKind::PreviewSize, "", "WxH", "size of the preview in pixels"},
    {"--check", TKind::Check, "", "",
     "warn where the tube runs into itself: where neighbouring turns overlap, and where the tube "
     "reaches across the coil's axis; if it finds any, the exit status is 3 and the outputs are "
     "written all the same"},
    {"--help", TKind::Help, "-h", "", "show this text"},
    {"--version", TKind::Version, "-V", "", "show the version"},
};

const TOption* FindOption(std::string_view name) {
  for (const TOption& option : kOptions) {
    if (option.name == name || (!option.shortName.empty() && option.shortName == name)) {
      return &option;
    }
  }
  return nullptr;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// An argument that stands for an option rather than a value: "-" (standard output) and negative
// numbers are values.
bool IsOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

std::string NeedsValue(const TOption& option) {
  // "an N", but "a FILE", "a SIZE".
  return std::string(option.name) + " needs " + (option.valueName == "N" ? "an " : "a ") +
         std::string(option.valueName);
}

std::string SizeList() {
  std::string list;
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code) {
    list += (code ? ", " : "") + SizeLabel(code);
  }
  return list;
}

std::string ShapeList() {
  std::string list;
  for (std::size_t shape = 0; shape < kShapeNames.size(); ++shape) {
    list += (shape ? ", " : "") + ShapeName(static_cast<std::int32_t>(shape));
  }
  return list;
}

std::string HalfTurnsRanges(const TCoilParameter& halfTurns) {
  std::string list;
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code) {
    list += (code ? ", " : "") + std::to_string(halfTurns.Max(code)) + " for " + SizeLabel(code);
  }
  return list;
}

std::optional<std::int32_t> ParseWhole(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsWholeNumberText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A number option's value, or the error: not a number, or outside min..max (`context` adds to
// the range, e.g. the size that limits it).
std::variant<std::int32_t, TUsageError> ReadNumber(std::string_view name, std::string_view text,
                                                   std::int32_t min, std::int32_t max,
                                                   const std::string& context = "") {
  if (!IsWholeNumberText(text)) {
    return TUsageError{std::string(name) + ": " + Quoted(text) + " is not a whole number"};
  }
  const std::optional<std::int32_t> value = ParseWhole(text);
  if (!value || *value < min || *value > max) {
    return TUsageError{std::string(name) + " " + std::string(text) + " is outside " +
                       std::to_string(min) + ".." + std::to_string(max) + context};
  }
  return *value;
}

std::optional<TUsageError> ReadPreviewSize(std::string_view text, TCoilgenOptions& options) {
  const std::size_t x = text.find('x');
  const std::string_view widthText = text.substr(0, x);
  const std::string_view heightText = x == text.npos ? "" : text.substr(x + 1);
  const std::optional<std::int32_t> width = ParseWhole(widthText);
  const std::optional<std::int32_t> height = ParseWhole(heightText);
  if (!IsWholeNumberText(widthText) || !IsWholeNumberText(heightText)) {
    return TUsageError{"--preview-size: " + Quoted(text) + " is not WIDTHxHEIGHT, e.g. 640x480"};
  }
  if (!width || !height || *width < kMinPreviewSide || *width > kMaxPreviewSide ||
      *height < kMinPreviewSide || *height > kMaxPreviewSide) {
    return TUsageError{"--preview-size " + std::string(text) + " is outside " +
                       std::to_string(kMinPreviewSide) + ".." + std::to_string(kMaxPreviewSide) +
                       " on a side"};
  }
  options.previewWidth = *width;
  options.previewHeight = *height;
  return std::nullopt;
}

std::optional<TUsageError> ReadScale(std::string_view text, TCoilgenOptions& options) {
  double scale = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
    return TUsageError{"--scale: " + Quoted(text) + " is not a number"};
  }
  if (error != std::errc() || !(scale >= kMinScale && scale <= kMaxScale)) {
    return TUsageError{"--scale " + std::string(text) + " is outside 0.001..1000000"};
  }
  options.scale = scale;
  return std::nullopt;
}

// The values of the options read so far that can only be checked once the whole line is read.
struct TPending {
  std::optional<std::string> halfTurns;
};

std::optional<TUsageError> Apply(const TOption& option, std::string_view value,
                                 TCoilgenOptions& options, TPending& pending) {
  switch (option.kind) {
    case TKind::Size:
      for (std::int32_t code = 0; code < kSizeCodeCount; ++code) {
        if (EqualIgnoringCase(value, SizeLabel(code))) {
          options.sizeCode = code;
          return std::nullopt;
        }
      }
      return TUsageError{"--size: " + Quoted(value) + " is not one of " + SizeList()};
    case TKind::HalfTurns: pending.halfTurns = std::string(value); return std::nullopt;
    case TKind::Number: {
      const TCoilParameter& parameter = CoilParameter(option.number);
      auto number = ReadNumber(option.name, value, parameter.min, parameter.max);
      if (auto* error = std::get_if<TUsageError>(&number)) return *error;
      options.settings.*option.number = std::get<std::int32_t>(number);
      return std::nullopt;
    }
    case TKind::Anticlockwise: options.settings.Clockwize = -1; return std::nullopt;
    case TKind::Shape:
      for (std::int32_t shape = 0; shape < static_cast<std::int32_t>(kShapeNames.size()); ++shape) {
        if (EqualIgnoringCase(value, ShapeName(shape))) {
          options.settings.Shape = shape;
          return std::nullopt;
        }
      }
      return TUsageError{"--shape: " + Quoted(value) + " is not one of " + ShapeList()};
    case TKind::Flag: options.settings.*option.flag = true; return std::nullopt;
    case TKind::Path:
      if (value.empty()) return TUsageError{NeedsValue(option)};
      options.*option.path = std::string(value);
      return std::nullopt;
    case TKind::PreviewSize: return ReadPreviewSize(value, options);
    case TKind::Scale: return ReadScale(value, options);
    case TKind::Check: options.check = true; return std::nullopt;
    case TKind::Help:
    case TKind::Version: break;
  }
  return std::nullopt;
}

// The rules that involve more than one option.
std::optional<TUsageError> Finish(TCoilgenOptions& options, const TPending& pending) {
  const TCoilParameter& halfTurns = CoilParameter(&TCoilSettings::TotalCoils);
  const std::int32_t limit = halfTurns.Max(options.sizeCode);
  if (pending.halfTurns) {
    auto number = ReadNumber("--half-turns", *pending.halfTurns, halfTurns.min, limit,
                             " for size " + SizeLabel(options.sizeCode));
    if (auto* error = std::get_if<TUsageError>(&number)) return *error;
    options.settings.TotalCoils = std::get<std::int32_t>(number);
  } else if (options.settings.TotalCoils > limit) {
    // As the dialog does: its half-turn slider cannot go past the size's limit.
    options.settings.TotalCoils = limit;
  }

  const bool anyOutput = !options.pngPath.empty() || !options.objPath.empty() ||
                         !options.stlPath.empty() || !options.gltfPath.empty() ||
                         !options.daePath.empty() || !options.gridPath.empty() ||
                         !options.previewPath.empty();
  if (!anyOutput && !options.check) {
    return TUsageError{
        "nothing to do: give --png, --obj, --stl, --gltf, --dae, --grid, --preview or --check"};
  }
  return std::nullopt;
}

std::string DefaultAndRange(const TOption& option) {
  const TCoilSettings defaults;
  const TCoilgenOptions defaultOptions;
  switch (option.kind) {
    case TKind::Size:
      return "one of " + SizeList() + "; default " + SizeLabel(defaultOptions.sizeCode);
    case TKind::HalfTurns: {
      const TCoilParameter& parameter = CoilParameter(option.number);
      return std::to_string(parameter.min) + "..the size's limit: " + HalfTurnsRanges(parameter) +
             "; default " + std::to_string(parameter.Default()) + ", or the size's limit if lower";
    }
    case TKind::Number: {
      const TCoilParameter& parameter = CoilParameter(option.number);
      std::string text = std::to_string(parameter.min) + ".." + std::to_string(parameter.max) +
                         ", default " + std::to_string(parameter.Default());
      // The generator keeps the heights within the band that the width leaves.
      TCoilSettings used;
      ClampHeights(used);
      if (used.*option.number != parameter.Default()) {
        text += ", which the default width makes " + std::to_string(used.*option.number);
      }
      return text;
    }
    case TKind::Anticlockwise: return "default clockwise";
    case TKind::Shape:
      return "one of " + ShapeList() + "; default " + std::string(ShapeName(defaults.Shape));
    case TKind::Flag: return std::string("default ") + (defaults.*option.flag ? "on" : "off");
    case TKind::PreviewSize:
      return "each side " + std::to_string(kMinPreviewSide) + ".." +
             std::to_string(kMaxPreviewSide) + ", default " +
             std::to_string(defaultOptions.previewWidth) + "x" +
             std::to_string(defaultOptions.previewHeight);
    case TKind::Scale: return "0.001..1000000, default 1 (the grid's units)";
    case TKind::Path: return "default none";
    case TKind::Check: return "default off";
    case TKind::Help:
    case TKind::Version: break;
  }
  return "";
}

// `paragraph` in lines of at most `width` columns, each line after `indent`; a word longer than
// a line stands alone.
std::string Wrapped(std::string_view paragraph, std::string_view indent, std::size_t width) {
  std::string out;
  std::string line(indent);
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == paragraph.npos) end = paragraph.size();
    const std::string_view word = paragraph.substr(start, end - start);
    if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
      (out += line) += "\n";
      line = indent;
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
    start = end + 1;
  }
  return (out += line) += "\n";
}

}  // namespace

std::string CoilArguments(const TCoilSettings& settings, std::int32_t sizeCode) {
  std::string out;
  const auto add = [&out](std::string_view name, std::string_view value) {
    if (!out.empty()) out += ' ';
    out += name;
    if (!value.empty()) (out += ' ') += value;
  };
  for (const TOption& option : kOptions) {
    switch (option.kind) {
      case TKind::Size: add(option.name, SizeLabel(sizeCode)); break;
      case TKind::HalfTurns:
      case TKind::Number: add(option.name, std::to_string(settings.*option.number)); break;
      case TKind::Anticlockwise:
        if (settings.Clockwize == -1) add(option.name, "");
        break;
      case TKind::Shape: add(option.name, ShapeName(settings.Shape)); break;
      case TKind::Flag:
        if (settings.*option.flag) add(option.name, "");
        break;
      default: break;
    }
  }
  return out;
}

bool TCoilgenOptions::Given(std::string_view name) const {
  return std::find(given.begin(), given.end(), name) != given.end();
}

std::string ShapeName(std::int32_t shape) {
  std::string name(
      kShapeNames[shape >= 0 && shape < static_cast<std::int32_t>(kShapeNames.size()) ? shape : 0]);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

TParseResult ParseOptions(const std::vector<std::string_view>& args) {
  TCoilgenOptions options;
  TPending pending;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      // The end of the options; coilgen takes no other arguments.
      if (i + 1 < args.size()) return TUsageError{"unexpected argument " + Quoted(args[i + 1])};
      break;
    }
    if (!IsOption(arg)) return TUsageError{"unexpected argument " + Quoted(arg)};
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : arg.npos;
    const std::string_view name = arg.substr(0, equals);
    const TOption* option = FindOption(name);
    if (!option) return TUsageError{"unknown option " + Quoted(name)};
    if (option->kind == TKind::Help) return TInfoRequest::Help;
    if (option->kind == TKind::Version) return TInfoRequest::Version;

    std::string_view value;
    if (option->valueName.empty()) {
      if (equals != arg.npos) return TUsageError{std::string(name) + " takes no value"};
    } else if (equals != arg.npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
      value = args[++i];
    } else {
      return TUsageError{NeedsValue(*option)};
    }
    if (auto error = Apply(*option, value, options, pending)) return *error;
    options.given.push_back(option->name);
  }
  if (auto error = Finish(options, pending)) return *error;
  return options;
}

std::string HelpText() {
  std::string text =
      "Usage: coilgen [options]\n"
      "Builds a coil, a closed tube swept along a helix, as a sculpt map grid and\n"
      "writes it out. Lengths and heights are in steps of 1/127 of a unit; the top\n"
      "end is row 0 of the grid. Options take their value as --name VALUE or\n"
      "--name=VALUE; sizes and shapes are names in any case; -- ends the options.\n";
  for (const TOption& option : kOptions) {
    if (option.kind == TKind::Size) text += "\nCoil:\n";
    if (option.kind == TKind::Path && option.path == &TCoilgenOptions::pngPath) {
      text +=
          "\nOutput (any combination, all written or none; a FILE is created or replaced\n"
          "whole, through a symbolic link, keeping its permissions; - is standard output,\n"
          "for one output at most):\n";
    }
    if (option.kind == TKind::Check) text += "\nOther:\n";
    text += "  ";
    if (!option.shortName.empty()) (text += option.shortName) += ", ";
    text += option.name;
    if (!option.valueName.empty()) (text += " ") += option.valueName;
    std::string paragraph(option.number ? CoilParameter(option.number).meaning : option.help);
    const std::string defaults = DefaultAndRange(option);
    if (!defaults.empty()) (paragraph += "; ") += defaults;
    text += "\n";
    text += Wrapped(paragraph, "      ", kHelpWidth);
  }
  text += "\nExit status: " + std::to_string(kExitSuccess) + " on success, " +
          std::to_string(kExitWriteFailed) + " when an output cannot be written, " +
          std::to_string(kExitUsage) + " for a bad\ncommand line, " + std::to_string(kExitOverlap) +
          " when --check finds an overlap.\n";
  return text;
}

}  // namespace coil
