/*
 * Checks how ParseOptions turns a command line into a TCoilgenOptions or a TCoilgenError, and what
 * the argument text and the help say about the same options. A line that should parse goes through
 * ParseOk, which turns a refusal into a test failure; one that should be refused goes through
 * ErrorOf, which strips the common ending so that the rest can be compared word for word. Ranges,
 * defaults and messages stand here as literals, so a change to them in the parser has to be made
 * here too.
 */
#include "tools/coilgen/Options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/coilgen/CoilgenError.h"

namespace coil {
namespace {

// Nothing is caught here: if the parser judged the other arguments before it saw the request, its
// TCoilgenError would escape and fail the calling test.
TInfoRequest InfoOf(std::vector<std::string_view> args) {
  return ParseOptions(args).info;
}

// A refusal is recorded as a failure and default options are returned, so the caller's other
// expectations still run; when several fail together, the parser's message is the one that
// explains them.
TCoilgenOptions ParseOk(std::vector<std::string_view> args) {
  try {
    return ParseOptions(args);
  } catch (const TCoilgenError& error) {
    ADD_FAILURE() << error.what();
    return TCoilgenOptions{};
  }
}

// The message of the command line's fault, without the pointer to the help that every such
// message ends with; the exit status is the usage one.
std::string ErrorOf(std::vector<std::string_view> args) {
  try {
    ParseOptions(args);
  } catch (const TCoilgenError& error) {
    EXPECT_EQ(error.Status(), kExitUsage);
    const std::string message = error.what();
    const std::string help = " (see coilgen --help)";
    EXPECT_TRUE(message.ends_with(help)) << message;
    // The check above does not stop the test, so the cut is made even when the ending differs. For
    // a message shorter than the ending's 21 characters the unsigned count wraps to a huge one,
    // and substr returns the message whole.
    return message.substr(0, message.size() - help.size());
  }
  // Matches no expected message, so a line that parses by mistake fails the caller's comparison
  // and shows up there as this text.
  return "(no error)";
}

TEST(ParseOptions, DefaultsAreTheDialogsAndTheFirstSize) {
  // --check gives the line something to do; a command line that asks for no output and no check is
  // refused.
  const TCoilgenOptions options = ParseOk({"--check"});
  EXPECT_EQ(options.settings, TCoilSettings{});
  EXPECT_EQ(options.sizeCode, 0);
  EXPECT_EQ(options.previewWidth, 640);
  EXPECT_EQ(options.previewHeight, 480);
  EXPECT_TRUE(options.check);
  EXPECT_EQ(options.Path("--png"), "");
}

// --as names a level in any case; the grid by default.
TEST(ParseOptions, AsNamesTheGridOrALevelOfTheConsumers) {
  EXPECT_EQ(ParseOk({"--check"}).as, TLevel::Grid);
  for (const TLevelInfo& level : kLevels) {
    EXPECT_EQ(ParseOk({"--check", "--as", level.name}).as, level.level) << level.name;
  }
  EXPECT_EQ(ParseOk({"--check", "--as=Physics"}).as, TLevel::Physics);
  EXPECT_EQ(ParseOk({"--check", "--as", "LOWEST"}).as, TLevel::Lowest);
  EXPECT_TRUE(ParseOk({"--check", "--as", "low"}).Given("--as"));
}

// Every value in `expected` differs from its default, so an option that is ignored shows up in the
// comparison. Widths, z positions and diameters sit at the ends of their ranges, which shows that
// the ends are accepted.
TEST(ParseOptions, EachOptionSetsItsValueInEitherSpelling) {
  TCoilSettings expected;
  // 40 is the limit of size 16x64 and above the 18 of the default 32x32. It stands before --size
  // on the line, so the limit has to be looked up after the whole line is read.
  expected.TotalCoils = 40;
  expected.WidthTop = 0;
  expected.WidthBottom = 127;
  expected.ZPosTop = 255;
  expected.ZPosBottom = 0;
  expected.DiameterTop = 1;
  expected.DiameterBottom = 255;
  expected.Clockwize = -1;
  expected.Shape = 6;
  expected.ShapeRotated = true;
  expected.ShapeCrystallized = true;
  const TCoilgenOptions options = ParseOk({"--half-turns",
                                           "40",
                                           "--size=16x64",
                                           "--width-top",
                                           "0",
                                           "--width-bottom=127",
                                           "--z-top",
                                           "255",
                                           "--z-bottom",
                                           "0",
                                           "--diameter-top",
                                           "1",
                                           "--diameter-bottom",
                                           "255",
                                           "--anticlockwise",
                                           "--shape",
                                           "octagon",
                                           "--rotated",
                                           "--crystallized",
                                           "--png",
                                           "a.png",
                                           "--obj=b.obj",
                                           "--grid",
                                           "c.bin",
                                           "--preview",
                                           "d.png",
                                           "--preview-size",
                                           "16x2048"});
  EXPECT_EQ(options.settings, expected);
  EXPECT_EQ(options.sizeCode, 4);
  EXPECT_EQ(options.Path("--png"), "a.png");
  EXPECT_EQ(options.Path("--obj"), "b.obj");
  EXPECT_EQ(options.Path("--grid"), "c.bin");
  EXPECT_EQ(options.Path("--preview"), "d.png");
  EXPECT_EQ(options.previewWidth, 16);
  EXPECT_EQ(options.previewHeight, 2048);
  EXPECT_FALSE(options.check);
  EXPECT_TRUE(options.Given("--z-top"));
  EXPECT_TRUE(options.Given("--rotated"));
  EXPECT_FALSE(options.Given("--check"));
}

// The position in an array is the expected code, so the order of the names matters: 64x16 is code
// 1 and square is shape 2. The X between the sides may be a capital too.
TEST(ParseOptions, SizesAndShapesByNameInAnyCase) {
  const char* sizes[] = {"32x32", "64x16", "128x8", "256x4", "16x64", "8x128", "4x256"};
  const char* upper[] = {"32X32", "64X16", "128X8", "256X4", "16X64", "8X128", "4X256"};
  for (int code = 0; code < 7; ++code) {
    EXPECT_EQ(ParseOk({"--check", "--size", sizes[code]}).sizeCode, code) << sizes[code];
    EXPECT_EQ(ParseOk({"--check", "--size", upper[code]}).sizeCode, code) << upper[code];
  }
  const char* shapes[] = {"circle",  "triangle", "square", "pentagon",
                          "hexagon", "heptagon", "octagon"};
  const char* mixed[] = {"Circle",  "TRIANGLE", "Square", "pentaGon",
                         "Hexagon", "HEPTAGON", "Octagon"};
  for (int shape = 0; shape < 7; ++shape) {
    EXPECT_EQ(ParseOk({"--check", "--shape", shapes[shape]}).settings.Shape, shape);
    EXPECT_EQ(ParseOk({"--check", "--shape", mixed[shape]}).settings.Shape, shape);
  }
}

TEST(ParseOptions, TakesMinusAndNegativeNumbersAsValuesAndStopsAtDoubleDash) {
  // A lone - is a value, not an option, both as a separate word and after =. The closing -- ends
  // the options and is accepted with nothing after it; a word that follows it is refused, even
  // --check.
  const TCoilgenOptions options = ParseOk({"--png", "-", "--obj=-", "--grid", "g", "--"});
  EXPECT_EQ(options.Path("--png"), "-");
  EXPECT_EQ(options.Path("--obj"), "-");
  EXPECT_EQ(options.Path("--grid"), "g");
  // The range message shows that -5 was read as the option's value. A word such as -h or --obj in
  // the same place counts as the next option, and the value is reported missing.
  EXPECT_EQ(ErrorOf({"--check", "--z-top", "-5"}), "--z-top: -5 is outside 0..255");
}

TEST(ParseOptions, ReadsNumbersAsDecimalAndTakesTheLastOfARepeatedOption) {
  // 010 is 10, not the octal 8, and 0x10 is refused rather than read as 16. The last value wins
  // across both spellings: --width-top=7 followed by --width-top 9 gives 9.
  const TCoilgenOptions options =
      ParseOk({"--z-top", "010", "--png", "a", "--png", "b", "--width-top=7", "--width-top", "9"});
  EXPECT_EQ(options.settings.ZPosTop, 10);
  EXPECT_EQ(options.settings.WidthTop, 9);
  EXPECT_EQ(options.Path("--png"), "b");
  EXPECT_EQ(ErrorOf({"--check", "--z-top", "0x10"}), "--z-top: '0x10' is not a whole number");
}

// Without --half-turns the count is the smaller of 4 and the size's limit: 256x4 allows 1 and gets
// 1, 128x8 allows 2 and gets 2, 4x256 allows 168 and keeps 4. A count that the user gives is
// refused when it is too high, not lowered.
TEST(ParseOptions, TheDefaultHalfTurnsFollowTheSizesLimitDownLikeTheDialog) {
  EXPECT_EQ(ParseOk({"--check", "--size", "256x4"}).settings.TotalCoils, 1);
  EXPECT_EQ(ParseOk({"--check", "--size", "128x8"}).settings.TotalCoils, 2);
  EXPECT_EQ(ParseOk({"--check", "--size", "4x256"}).settings.TotalCoils, 4);
}

TEST(ParseOptions, TheHalfTurnsLimitIsTheChosenSizesWhereverTheSizeStands) {
  // 168 is over the 18 of the default size, so it would be refused if --half-turns were checked at
  // the moment it is read.
  EXPECT_EQ(ParseOk({"--half-turns", "168", "--size", "4x256", "--check"}).settings.TotalCoils,
            168);
  EXPECT_EQ(ErrorOf({"--half-turns", "2", "--size", "256x4", "--check"}),
            "--half-turns: 2 is outside 1..1 for size 256x4");
  EXPECT_EQ(ErrorOf({"--size", "256x4", "--half-turns", "2", "--check"}),
            "--half-turns: 2 is outside 1..1 for size 256x4");
}

TEST(ParseOptions, HelpAndVersionWinOverTheOtherArguments) {
  // An unknown option, or 999 for a range that ends at 255, does not stop help or version,
  // whichever comes first. A place where a value is due is different: --png -h is refused for its
  // missing FILE.
  EXPECT_EQ(InfoOf({"--help", "--bogus"}), TInfoRequest::Help);
  EXPECT_EQ(InfoOf({"-h"}), TInfoRequest::Help);
  EXPECT_EQ(InfoOf({"--version"}), TInfoRequest::Version);
  EXPECT_EQ(InfoOf({"--check", "-V", "--bogus"}), TInfoRequest::Version);
  EXPECT_EQ(InfoOf({"--bogus", "--z-top=999", "--help"}), TInfoRequest::Help);
  // Short flags combine; the first of help and version wins.
  EXPECT_EQ(InfoOf({"--png=x", "-hV"}), TInfoRequest::Help);
  EXPECT_EQ(InfoOf({"-Vh"}), TInfoRequest::Version);
}

// The views point to string literals, which live as long as the program, so googletest can copy
// and keep the rows. The message leaves out the pointer to the help, because ErrorOf cuts that
// off.
struct TBadLine {
  std::vector<std::string_view> args;
  std::string message;
};

// googletest finds this overload through the namespace of TBadLine, so it has to stay beside the
// type; without it a failing row would be shown as raw bytes instead of its command line.
void PrintTo(const TBadLine& line, std::ostream* os) {
  for (std::string_view arg : line.args) *os << arg << " ";
}

class BadCommandLine : public testing::TestWithParam<TBadLine> {};

TEST_P(BadCommandLine, IsRefusedWithAMessageThatNamesIt) {
  EXPECT_EQ(ErrorOf(GetParam().args), GetParam().message);
}

// Rows with --check or an output have something to do, so the fault shown is their only one. An
// empty value after = counts as missing, and the message names the placeholder, such as N or FILE.
// Numbers too large to store are range faults that repeat the text as typed: 99999999999 does not
// fit 32 bits, 1e400 does not fit a double. nan is out of range too, while 2mm is not a number.
// Two options that both size the meshes clash, whatever their values.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadCommandLine,
    testing::Values(
        TBadLine{{"--width-top", "128", "--check"}, "--width-top: 128 is outside 0..127"},
        TBadLine{{"--width-bottom", "-1", "--check"}, "--width-bottom: -1 is outside 0..127"},
        TBadLine{{"--z-top", "256", "--check"}, "--z-top: 256 is outside 0..255"},
        TBadLine{{"--z-bottom=-5", "--check"}, "--z-bottom: -5 is outside 0..255"},
        TBadLine{{"--diameter-top", "0", "--check"}, "--diameter-top: 0 is outside 1..255"},
        TBadLine{{"--diameter-bottom", "256", "--check"},
                 "--diameter-bottom: 256 is outside 1..255"},
        TBadLine{{"--diameter-bottom", "99999999999", "--check"},
                 "--diameter-bottom: 99999999999 is outside 1..255"},
        TBadLine{{"--half-turns", "0", "--check"},
                 "--half-turns: 0 is outside 1..18 for size 32x32"},
        TBadLine{{"--half-turns", "19", "--check"},
                 "--half-turns: 19 is outside 1..18 for size 32x32"},
        TBadLine{{"--width-top", "abc", "--check"}, "--width-top: 'abc' is not a whole number"},
        TBadLine{{"--width-top", "1.5", "--check"}, "--width-top: '1.5' is not a whole number"},
        TBadLine{{"--width-top", "+3", "--check"}, "--width-top: '+3' is not a whole number"},
        TBadLine{{"--half-turns=", "--check"}, "--half-turns: 1 required N missing"},
        TBadLine{{"--size", "33x33"},
                 "--size: '33x33' is not one of 32x32, 64x16, 128x8, 256x4, 16x64, 8x128, 4x256"},
        TBadLine{{"--shape", "Circles"},
                 "--shape: 'Circles' is not one of circle, triangle, square, pentagon, hexagon, "
                 "heptagon, octagon"},
        TBadLine{{"--as", "far", "--check"},
                 "--as: 'far' is not one of grid, high, medium, low, lowest, physics"},
        TBadLine{{"--preview-size", "640", "--check"},
                 "--preview-size: '640' is not WIDTHxHEIGHT, e.g. 640x480"},
        TBadLine{{"--preview-size", "15x480", "--check"},
                 "--preview-size: 15x480 is outside 16..2048 on a side"},
        TBadLine{{"--preview-size", "640x2049", "--check"},
                 "--preview-size: 640x2049 is outside 16..2048 on a side"},
        TBadLine{{"--bogus"}, "unknown option '--bogus'"},
        TBadLine{{"--png=x", "-v"}, "unknown option '-v'"},
        TBadLine{{"--png=x", "-vh"}, "unknown option '-vh'"},
        TBadLine{{"--png=x", "--bogus=3"}, "unknown option '--bogus'"},
        TBadLine{{"--png=x", "--", "--check"}, "unexpected argument '--check'"},
        TBadLine{{"out.png"}, "unexpected argument 'out.png'"},
        TBadLine{{"--png"}, "--png: 1 required FILE missing"},
        TBadLine{{"--png="}, "--png: 1 required FILE missing"},
        TBadLine{{"--png", "--obj", "c.obj"}, "--png: 1 required FILE missing"},
        TBadLine{{"--png", "-h"}, "--png: 1 required FILE missing"},
        TBadLine{{"--check", "--z-top"}, "--z-top: 1 required N missing"},
        TBadLine{{"--check", "--size", "--shape", "square"}, "--size: 1 required SIZE missing"},
        TBadLine{{"--check", "--preview-size", "--z-top=9"},
                 "--preview-size: 1 required WxH missing"},
        TBadLine{{"--rotated=yes", "--check"}, "--rotated: takes no value ('yes' given)"},
        TBadLine{{"--stl", "a.stl", "--scale", "x2"}, "--scale: 'x2' is not a number"},
        TBadLine{{"--stl", "a.stl", "--scale", "2mm"}, "--scale: '2mm' is not a number"},
        TBadLine{{"--stl", "a.stl", "--scale", "0"}, "--scale: 0 is outside 0.001..1000000"},
        TBadLine{{"--stl", "a.stl", "--scale", "-2"}, "--scale: -2 is outside 0.001..1000000"},
        TBadLine{{"--stl", "a.stl", "--scale", "1e400"},
                 "--scale: 1e400 is outside 0.001..1000000"},
        TBadLine{{"--stl", "a.stl", "--scale", "nan"}, "--scale: nan is outside 0.001..1000000"},
        TBadLine{{"--stl", "a.stl", "--scale"}, "--scale: 1 required FACTOR missing"},
        TBadLine{{"--stl", "a.stl", "--height", "0"}, "--height: 0 is outside 0.001..1000000"},
        TBadLine{{"--stl", "a.stl", "--height", "40mm"}, "--height: '40mm' is not a number"},
        TBadLine{{"--stl", "a.stl", "--height", "40", "--scale", "1"},
                 "--scale and --height both size the meshes: give one of them"},
        TBadLine{{"--check", "--prim-size", "0"},
                 "--prim-size: '0' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "-1"},
                 "--prim-size: '-1' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "1,2"},
                 "--prim-size: '1,2' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "1,2,3,4"},
                 "--prim-size: '1,2,3,4' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "1,,2"},
                 "--prim-size: '1,,2' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "1, 2, 3"},
                 "--prim-size: '1, 2, 3' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--check", "--prim-size", "inf"},
                 "--prim-size: 'inf' is not a size in metres above 0, S or X,Y,Z"},
        TBadLine{{"--stl", "a.stl", "--prim-size", "2", "--height", "40"},
                 "--height and --prim-size both size the meshes: give one of them"},
        TBadLine{{"--stl", "a.stl", "--prim-size", "2", "--scale", "4"},
                 "--scale and --prim-size both size the meshes: give one of them"},
        TBadLine{{"--check", "--lod-factor", "0.4"}, "--lod-factor: 0.4 is outside 0.5..8"},
        TBadLine{{"--check", "--lod-factor", "8.5"}, "--lod-factor: 8.5 is outside 0.5..8"},
        TBadLine{{"--check", "--lod-factor", "two"}, "--lod-factor: 'two' is not a number"},
        TBadLine{{"--dae"}, "--dae: 1 required FILE missing"},
        TBadLine{{},
                 "nothing to do: give --png, --obj, --stl, --gltf, --dae, --grid, --preview or "
                 "--check"}));

TEST(ParseOptions, TakesTheMeshOutputsAndTheirScale) {
  const TCoilgenOptions options =
      ParseOk({"--stl", "a.stl", "--gltf=a.glb", "--dae", "a.dae", "--scale", "21.5"});
  EXPECT_EQ(options.Path("--stl"), "a.stl");
  EXPECT_EQ(options.Path("--gltf"), "a.glb");
  EXPECT_EQ(options.Path("--dae"), "a.dae");
  EXPECT_EQ(options.scale, 21.5);
  EXPECT_EQ(ParseOk({"--dae", "a.dae"}).scale, 1.0);
  EXPECT_EQ(ParseOk({"--dae", "a.dae", "--scale=0.001"}).scale, 0.001);
  EXPECT_EQ(ParseOk({"--dae", "a.dae", "--scale", "1e6"}).scale, 1e6);
  // An absent height is nullopt, so it cannot be mistaken for a given one. With --height alone the
  // scale stays at 1.0, and giving both is refused.
  EXPECT_EQ(ParseOk({"--dae", "a.dae"}).height, std::nullopt);
  EXPECT_EQ(ParseOk({"--dae", "a.dae", "--height", "40"}).height, 40.0);
  EXPECT_EQ(ParseOk({"--dae", "a.dae", "--height=0.5"}).scale, 1.0);
}

TEST(ParseOptions, TakesThePrimsSizeAndTheViewersDetail) {
  const TCoilgenOptions defaults = ParseOk({"--check"});
  EXPECT_EQ(defaults.primSize, std::nullopt);
  EXPECT_EQ(defaults.lodFactor, 1.0);
  // One number stands for all three sides, so 2.5 gives 2.5, 2.5, 2.5; three numbers are X, Y and
  // Z in that order. Two or four are refused.
  EXPECT_EQ(ParseOk({"--check", "--prim-size", "2.5"}).primSize,
            (std::array<double, 3>{2.5, 2.5, 2.5}));
  EXPECT_EQ(ParseOk({"--check", "--prim-size=0.5,1,64"}).primSize,
            (std::array<double, 3>{0.5, 1, 64}));
  EXPECT_EQ(ParseOk({"--check", "--lod-factor", "0.5"}).lodFactor, 0.5);
  EXPECT_EQ(ParseOk({"--check", "--lod-factor", "8"}).lodFactor, 8.0);
}

// A setting that `changed` moves off its default would come back as the default if its argument
// were left out, and the comparison would fail.
TEST(CoilArguments, ReadBackAsTheSameCoil) {
  TCoilSettings changed;
  changed.TotalCoils = 7;
  changed.WidthTop = 3;
  changed.ZPosBottom = 100;
  changed.DiameterBottom = 9;
  changed.Clockwize = -1;
  changed.Shape = 5;
  changed.ShapeRotated = true;
  changed.ShapeCrystallized = true;
  for (const auto& [settings, sizeCode] : {std::pair{TCoilSettings{}, 0}, std::pair{changed, 5}}) {
    const std::string text = CoilArguments(settings, sizeCode);
    const std::vector<std::string> words = CoilArgumentWords(settings, sizeCode);
    // The arguments describe the coil alone, so --check is added to make the line valid. The views
    // in args point into words, which has to stay alive and unchanged until ParseOk returns.
    std::vector<std::string_view> args{"--check"};
    args.insert(args.end(), words.begin(), words.end());
    const TCoilgenOptions options = ParseOk(args);
    EXPECT_EQ(options.settings, settings) << text;
    EXPECT_EQ(options.sizeCode, sizeCode) << text;
  }
  // Numbers are written out even where they equal the defaults, so the text keeps its meaning if a
  // default changes. The flags for anticlockwise, rotated and crystallized have no word for their
  // off state and are left out.
  EXPECT_EQ(CoilArguments(TCoilSettings{}, 0),
            "--size 32x32 --half-turns 4 --width-top 20 --width-bottom 20 --z-top 0 --z-bottom 255 "
            "--diameter-top 214 --diameter-bottom 214 --shape circle");
}

TEST(HelpText, ListsEveryOptionWithItsDefaultAndRange) {
  // The text with its line breaks and indents as single blanks, as it reads before wrapping.
  std::string help;
  // Runs of blanks and line breaks become one blank and leading ones are dropped, so a phrase that
  // the help breaks after "0..127," is still found as "0..127, default 20".
  for (char c : HelpText()) {
    if (c != ' ' && c != '\n') {
      help += c;
    } else if (!help.empty() && help.back() != ' ') {
      help += ' ';
    }
  }
  // The phrases are looked for anywhere in the text, not beside their option: a single "0..127,
  // default 20" satisfies the search, though both widths have that range.
  for (const std::string& expected : std::vector<std::string>{
           "--size SIZE",
           "one of 32x32, 64x16, 128x8, 256x4, 16x64, 8x128, 4x256; default 32x32",
           "--half-turns N",
           "1..the size's limit: 18 for 32x32, 8 for 64x16, 2 for 128x8, 1 for 256x4, 40 for "
           "16x64, 82 for 8x128, 168 for 4x256; default 4",
           "--width-top N",
           "0..127, default 20",
           "--width-bottom N",
           "--z-top N",
           "0..255, default 0",
           "--z-bottom N",
           "0..255, default 255",
           "--diameter-top N",
           "1..255, default 214",
           "--diameter-bottom N",
           "--anticlockwise",
           "default clockwise",
           "--shape SHAPE",
           "one of circle, triangle, square, pentagon, hexagon, heptagon, octagon; default circle",
           "--rotated",
           "--crystallized",
           "--png FILE",
           "--obj FILE",
           "--grid FILE",
           "--preview FILE",
           "--preview-size WxH",
           "each side 16..2048, default 640x480",
           "--check",
           "--prim-size S|X,Y,Z",
           "each above 0, default 1",
           "--lod-factor K",
           "0.5..8, default 1",
           "-h, --help",
           "-V, --version",
           "--z-top N",
           "0..255, default 0, which the default width makes 20",
           "0..255, default 255, which the default width makes 235",
           "3 when --check finds an overlap",
           "- is standard output"}) {
    EXPECT_NE(help.find(expected), std::string::npos) << expected;
  }
}

}  // namespace
}  // namespace coil
