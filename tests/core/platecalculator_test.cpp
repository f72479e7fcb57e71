// The plate procedure with the variants of the three plate windows: the
// weights digit for digit, the order of the checks, the optional boxes that
// are rewritten, and the figures that have no representation.

#include "core/platecalculator.h"
#include "plates/plates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tav;

namespace {

// As in the pipe tests, the decimal mark comes first and the mark between thousands second.
const NumberFormat japanese{".", ","};
const NumberFormat german{",", "."};

// The expected texts are spelled out, so a change of wording in warningText() fails here as well
// as a wrong warning.
const std::string empty = "数値をいれてください！";
const std::string notANumber = "数値以外の文字が存在するので計算できません！";
const std::string negative = "負の値は計算できません！";
// Stands for a shape that cannot exist, such as a hole wider than its plate, and for a notched
// gusset whose weight comes out below zero.
const std::string cannot = "計算できません！";
const std::string tooLarge = "数値が大きすぎて計算できません！";
const std::string badDensity = "基本質量に数値をいれてください！";

// One calculation with its expected result. The fields are filled by position, so a case that sets
// the density must also give the boxes afterwards, as {} when they stay unchanged.
struct Case {
    const char* name;
    std::size_t variant;            // 0 to 2, left to right
    std::vector<std::string> boxes; // required, then optional, as the variant lists them
    std::string thickness;
    std::string expected;                // the answer box, or the warning
    std::vector<std::string> after = {}; // the boxes afterwards, when the procedure rewrote any
    // Text, as in the window. It is written with a point and is also used unchanged by the cases
    // in the German form.
    std::string density = "7.85";
};

// What the user sees: the weight, or the text of the one warning.
std::string outcome(const PlateView& view)
{
    // Exactly one of the two must be set; both or neither is a failure.
    EXPECT_NE(view.weight.has_value(), view.warning.has_value());
    // The fallback merely keeps value_or() from reading an empty optional when neither is set. The
    // check above has already failed by then.
    return view.weight ? *view.weight : std::string(warningText(view.warning.value_or(Warning::NoLength)));
}

// Runs a table of cases against one family of plates and compares both the result and the boxes
// handed back.
void check(const PlateDescriptor& plates, std::span<const Case> cases, const NumberFormat& format = japanese)
{
    // Shared by all cases of the table; it is const, and each call brings its own boxes, thickness
    // and density.
    const PlateCalculator calculator(plates, format);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlateView view = calculator.calculate(c.variant, {c.boxes, c.thickness, c.density});
        EXPECT_EQ(outcome(view), c.expected);
        // Without an entry in after, the boxes must come back exactly as typed, blanks and commas
        // included, and that holds after a warning too.
        EXPECT_EQ(view.boxes, c.after.empty() ? c.boxes : c.after);
    }
}

TEST(PlateCalculator, SquarePlates)
{
    const Case cases[] = {
        // 1: rectangle A, B.
        {"rectangle", 0, {"1000", "2000"}, "10", "157"},
        {"sheet", 0, {"1219", "2438"}, "6", "139.978"},
        {"single-precision density", 0, {"100", "100"}, "3", "0.235"},
        {"typed thickness", 0, {"1000", "1000"}, "7.5", "58.875"},
        {"zero thickness", 0, {"1000", "1000"}, "0", "0"},
        {"grouped and padded", 0, {" 1,000 ", "2000"}, "10.0", "157"},
        {"typed density", 0, {"1000", "2000"}, "10", "160", {}, "8.00"},
        {"negative density", 0, {"1000", "2000"}, "10", "-157", {}, "-7.85"},
        {"A empty", 0, {"", "2000"}, "10", empty},
        {"thickness empty", 0, {"1000", "2000"}, "", empty},
        {"empty before letters", 0, {"abc", ""}, "10", empty},
        {"thickness empty before letters", 0, {"abc", "2000"}, "", empty},
        {"blanks are no number", 0, {"   ", "2000"}, "10", notANumber},
        {"unit typed", 0, {"1000", "2000mm"}, "10", notANumber},
        {"thickness letters", 0, {"1000", "2000"}, "t10", notANumber},
        {"negative B", 0, {"1000", "-2000"}, "10", negative},
        {"negative thickness", 0, {"1000", "2000"}, "-10", negative},
        {"square beyond Double", 0, {"1e200", "1e200"}, "10", tooLarge},
        {"beyond Double", 0, {"1e400", "1"}, "1", tooLarge},
        {"grams beyond 32 bits", 0, {"100000", "100000"}, "100", tooLarge},
        {"density empty", 0, {"1000", "2000"}, "10", badDensity, {}, ""},
        {"density letters", 0, {"1000", "2000"}, "10", badDensity, {}, "abc"},
        {"density 7,85", 0, {"1000", "2000"}, "10", badDensity, {}, "7,85"},
        // 2: rectangle A, B with a round hole D.
        {"holed", 1, {"500", "500", "100"}, "12", "22.81"},
        {"no hole", 1, {"500", "500", ""}, "12", "23.55", {"500", "500", "0"}},
        {"hole as wide as the plate", 1, {"500", "500", "500"}, "12", "5.054"},
        {"hole wider than A", 1, {"500", "600", "501"}, "12", cannot},
        {"hole higher than B", 1, {"600", "500", "501"}, "12", cannot},
        {"letter O for zero", 1, {"5O0", "500", "100"}, "12", notANumber},
        {"hole refused before the thickness test", 1, {"500", "500", "abc"}, "x", notANumber},
        {"hole kept when A fails first", 1, {"5O0", "500", "abc"}, "12", notANumber},
        {"negative hole", 1, {"500", "500", "-1"}, "12", negative},
        // 3: L-shaped plate A1, B1 less the corner A2, B2.
        {"L-shape", 2, {"1000", "1000", "300", "400"}, "9", "62.172"},
        {"corner takes all", 2, {"1000", "1000", "1000", "1000"}, "9", "0"},
        {"corner without height", 2, {"1000", "1000", "1000", ""}, "9", "70.65", {"1000", "1000", "1000", "0"}},
        {"corner wider than the plate", 2, {"1000", "1000", "1001", "400"}, "9", cannot},
        {"corner higher than the plate", 2, {"1000", "1000", "300", "1001"}, "9", cannot},
        {"negative corner", 2, {"1000", "1000", "-1", "400"}, "9", negative},
        {"negative before the shape test", 2, {"1000", "1000", "1001", "-1"}, "9", negative},
        {"corner rewritten before a later warning",
         2,
         {"1000", "1000", "", "-1"},
         "9",
         negative,
         {"1000", "1000", "0", "-1"}},
    };
    // The three variants share the table, each case naming its own by index.
    check(plates::squarePlates, cases);
}

// The hole count is rounded half to even and written back: 2.5 becomes 2, 3.5 becomes 4. It must
// fit 16 bits after rounding, so 32767.5 is too large, and that test precedes the sign test:
// -32768 is negative, -32769 too large. For 500 and 200 a hole may be (500 - 200) / 2 = 150 wide.
// Holes of 22 pass at 28, taking 616 of the centre hole's circumference of 628.3; 29 would take
// 638.
TEST(PlateCalculator, RoundPlates)
{
    const Case cases[] = {
        // 1: disc D.
        {"disc", 0, {"500"}, "20", "30.827"},
        {"small disc", 0, {"300"}, "9", "4.994"},
        {"disc empty", 0, {""}, "9", empty},
        {"negative disc", 0, {"-300"}, "9", negative},
        // 2: ring D with centre hole A.
        {"ring", 1, {"500", "200"}, "20", "25.895"},
        {"ring without hole", 1, {"500", ""}, "20", "30.827", {"500", "0"}},
        {"hole as large as the disc", 1, {"500", "500"}, "20", "0"},
        {"hole larger than the disc", 1, {"500", "501"}, "20", cannot},
        // 3: flange D, centre hole A, X holes of diameter d.
        {"flange", 2, {"500", "200", "4", "22"}, "20", "25.656"},
        {"hole as wide as the ring", 2, {"500", "200", "1", "150"}, "20", "23.12"},
        {"hole wider than the ring", 2, {"500", "200", "1", "151"}, "20", cannot},
        {"28 holes fit", 2, {"500", "200", "28", "22"}, "20", "24.224"},
        {"29 holes do not", 2, {"500", "200", "29", "22"}, "20", cannot},
        {"centre hole larger than the plate", 2, {"500", "501", "0", "0"}, "20", cannot},
        {"holes without centre hole", 2, {"500", "", "4", "22"}, "20", cannot, {"500", "0", "4", "22"}},
        {"plain disc", 2, {"500", "", "", ""}, "20", "30.827", {"500", "0", "0", "0"}},
        {"half count to even below", 2, {"500", "200", "2.5", "22"}, "20", "25.775", {"500", "200", "2", "22"}},
        {"half count to even above", 2, {"500", "200", "3.5", "22"}, "20", "25.656", {"500", "200", "4", "22"}},
        {"count written plainly", 2, {"500", "200", " +4 ", "22"}, "20", "25.656", {"500", "200", "4", "22"}},
        {"negative count", 2, {"500", "200", "-1", "22"}, "20", negative, {"500", "200", "-1", "22"}},
        {"largest count", 2, {"500", "200", "32767", ""}, "20", "25.895", {"500", "200", "32767", "0"}},
        {"count rounding beyond 16 bits", 2, {"500", "200", "32767.5", "0"}, "20", tooLarge},
        {"count beyond 16 bits", 2, {"500", "200", "32768", "0"}, "20", tooLarge},
        {"lowest count", 2, {"500", "200", "-32768", "0"}, "20", negative},
        {"count below 16 bits", 2, {"500", "200", "-32769", "0"}, "20", tooLarge},
        {"count beyond Double", 2, {"500", "200", "1e400", "0"}, "20", tooLarge},
        {"count written before the density test",
         2,
         {"500", "200", "2.5", "22"},
         "20",
         badDensity,
         {"500", "200", "2", "22"},
         "x"},
    };
    // A count that is too large stays as typed, whereas one refused later, for its sign or for the
    // density, has already been rewritten.
    check(plates::roundPlates, cases);
}

// The gusset is the rectangle less the sloped corner and less the chamfer or notch: 300 x 400 -
// 200 x 250 / 2 - 20 x 20 / 2 = 94800, which at 9 mm weighs 6.698 kg. The notch is a quarter
// circle. With R 80 on a 100 x 100 triangle the area is 5000 - 5026.5 = -26.5. The sign is judged
// after rounding to grams: at 1 mm that is -0.2 g and passes as 0, at 9 mm -1.9 g becomes -2 and
// is refused.
TEST(PlateCalculator, TrianglePlates)
{
    const Case cases[] = {
        // 1: right triangle with legs A, B.
        {"triangle", 0, {"300", "400"}, "9", "4.239"},
        {"large triangle", 0, {"1000", "1000"}, "12", "47.1"},
        {"triangle B empty", 0, {"300", ""}, "9", empty},
        // 2: gusset A1, B1 with top A2, right edge B2 and chamfer C.
        {"chamfered gusset", 1, {"300", "400", "100", "150", "20"}, "9", "6.698"},
        {"plain triangle", 1, {"300", "400", "", "", ""}, "9", "4.239", {"300", "400", "0", "0", "0"}},
        {"full rectangle", 1, {"300", "400", "300", "400", "0"}, "9", "8.478"},
        {"chamfer takes the triangle", 1, {"300", "300", "", "", "300"}, "9", "0", {"300", "300", "0", "0", "300"}},
        {"chamfer longer than the plate",
         1,
         {"300", "300", "", "", "301"},
         "9",
         cannot,
         {"300", "300", "0", "0", "301"}},
        {"top wider than the bottom", 1, {"300", "400", "301", "150", "0"}, "9", cannot},
        {"right edge higher than the left", 1, {"300", "400", "100", "401", "0"}, "9", cannot},
        {"negative chamfer", 1, {"300", "400", "100", "150", "-20"}, "9", negative},
        {"gusset beyond Double", 1, {"1e200", "1e200", "", "", ""}, "9", tooLarge, {"1e200", "1e200", "0", "0", "0"}},
        // 3: gusset A1, B1 with top A2, right edge B2 and notch R.
        {"notched gusset", 2, {"300", "400", "100", "150", "35"}, "9", "6.644"},
        {"notch in a square", 2, {"100", "100", "100", "100", "100"}, "9", "0.152"},
        {"notch weight rounds to 0 g", 2, {"100", "100", "", "", "80"}, "1", "0", {"100", "100", "0", "0", "80"}},
        {"notch weight rounds to -2 g", 2, {"100", "100", "", "", "80"}, "9", cannot, {"100", "100", "0", "0", "80"}},
        {"notch takes more than the plate",
         2,
         {"100", "100", "", "", "100"},
         "9",
         cannot,
         {"100", "100", "0", "0", "100"}},
        {"notch longer than the plate", 2, {"100", "100", "100", "100", "101"}, "9", cannot},
        {"negative density refused", 2, {"300", "400", "100", "150", "35"}, "9", cannot, {}, "-7.85"},
    };
    // The notched variant refuses a negative density, since the weight falls below zero, while the
    // plain rectangle accepts one.
    check(plates::trianglePlates, cases);
}

// An optional box that holds text that is no number is refused like a
// required one and keeps its text; only an empty one counts as zero.
TEST(PlateCalculator, OptionalTextThatIsNoNumberRefused)
{
    // The optional boxes are read from left to right, and each empty one becomes "0" as it is
    // reached. So a centre hole left empty is rewritten even though "22mm" further on stops the
    // calculation. Emptiness of a required box or of the thickness is tested before that, and then
    // nothing is rewritten.
    const Case round[] = {
        {"hole diameter with its unit", 2, {"500", "200", "4", "22mm"}, "20", notANumber},
        {"hole diameter as letters", 2, {"500", "200", "4", "abc"}, "20", notANumber},
        {"hole count as letters", 2, {"500", "200", "four", "22"}, "20", notANumber},
        {"centre hole of blanks", 2, {"500", "  ", "4", "22"}, "20", notANumber},
        {"flange as typed", 2, {"500", "200", "4", "22"}, "20", "25.656"},
        {"empty boxes still count as zero", 2, {"500", "", "", ""}, "20", "30.827", {"500", "0", "0", "0"}},
        {"empty box before the typo rewritten",
         2,
         {"500", "", "4", "22mm"},
         "20",
         notANumber,
         {"500", "0", "4", "22mm"}},
        {"ring hole as letters", 1, {"500", "abc"}, "20", notANumber},
        {"required box first", 2, {"5OO", "200", "4", "22mm"}, "20", notANumber},
        {"emptiness first", 2, {"500", "200", "4", "22mm"}, "", empty},
        {"before the thickness", 2, {"500", "200", "4", "22mm"}, "x", notANumber},
    };
    check(plates::roundPlates, round);
    // "300,5" fails because the comma is no decimal mark in this form, and it does not count as a
    // grouping of thousands either.
    const Case square[] = {
        {"hole as letters", 1, {"500", "500", "abc"}, "12", notANumber},
        {"no hole", 1, {"500", "500", ""}, "12", "23.55", {"500", "500", "0"}},
        {"corner as letters", 2, {"1000", "1000", "300", "4OO"}, "9", notANumber},
        {"decimal comma under a decimal point", 2, {"1000", "1000", "300,5", "400"}, "9", notANumber},
    };
    check(plates::squarePlates, square);
    // In the second case the two empty boxes before "R35" are already "0" when the notch is
    // refused.
    const Case triangle[] = {
        {"chamfer as letters", 1, {"300", "400", "100", "150", "C20"}, "9", notANumber},
        {"notch as letters", 2, {"300", "400", "", "", "R35"}, "9", notANumber, {"300", "400", "0", "0", "R35"}},
    };
    check(plates::trianglePlates, triangle);
}

// The window leads the user to the optional box with the typo.
TEST(PlateCalculator, RefusedOptionalBoxIsTheOneToFix)
{
    // The warning text is the same for each of these cases, so the index of the box is what tells
    // them apart.
    const PlateCalculator calculator(plates::roundPlates, japanese);
    // Boxes are counted from 0 in the order of the variant: disc, centre hole, count, hole
    // diameter. The last is therefore 3.
    const auto culprit = [&](std::vector<std::string> boxes, std::string thickness) {
        return calculator.calculate(2, {std::move(boxes), std::move(thickness), "7.85"}).culprit;
    };
    EXPECT_EQ(culprit({"500", "200", "4", "22mm"}, "20"), 3u);
    // With two typos the leftmost one is reported.
    EXPECT_EQ(culprit({"500", "x", "4", "22mm"}, "20"), 1u);
    // Letters in an optional box are found before letters in the thickness, though an empty
    // thickness would have come first.
    EXPECT_EQ(culprit({"500", "200", "4", "22mm"}, "x"), 3u);
}

// The gram count is a signed 32-bit integer: density 1000 makes the grams
// equal to the thickness typed.
TEST(PlateCalculator, GramsAtTheEdgeOf32Bits)
{
    // The limits are tested after rounding: 2147483647.5 rounds to 2147483648 and is one too many.
    // The negative side reaches one gram further, to -2147483648, which the density of -1000
    // brings out. A density of 1e30 still fits single precision and fails on the grams; 1e39 is
    // beyond single precision itself.
    const Case cases[] = {
        {"largest", 0, {"1", "1"}, "2147483647", "2147483.647", {}, "1000"},
        {"half rounds up beyond", 0, {"1", "1"}, "2147483647.5", tooLarge, {}, "1000"},
        {"one beyond", 0, {"1", "1"}, "2147483648", tooLarge, {}, "1000"},
        {"lowest", 0, {"1", "1"}, "2147483648", "-2147483.648", {}, "-1000"},
        {"one below", 0, {"1", "1"}, "2147483649", tooLarge, {}, "-1000"},
        {"huge density", 0, {"1000", "1000"}, "10", tooLarge, {}, "1e30"},
        {"density beyond Single", 0, {"1", "1"}, "1", tooLarge, {}, "1e39"},
    };
    check(plates::squarePlates, cases);
}

TEST(PlateCalculator, DecimalCommaLocale)
{
    // The listed thicknesses are built-in texts; typed ones are in the user's form.
    const Case square[] = {
        {"listed thickness", 0, {"1000", "2000"}, "10.0", "157"},
        {"listed thickness with a fraction", 0, {"1000", "1000"}, "1.2", "9,42"},
        {"typed thickness", 0, {"1000", "1000"}, "7,5", "58,875"},
        {"typed thousands", 0, {"1", "1.000"}, "1.000", "7,85"},
        {"density in the user's form", 0, {"1000", "2000"}, "10", "157", {}, "7,85"},
    };
    check(plates::squarePlates, square, german);
    const Case round[] = {
        {"half count", 2, {"500", "200", "2,5", "22"}, "20", "25,775", {"500", "200", "2", "22"}},
    };
    // The comma is the decimal mark in both directions here: "2,5" is read as two and a half
    // holes, and the weight is shown as 25,775.
    check(plates::roundPlates, round, german);
}

// After a warning the window leads the user to the box to fix.
TEST(PlateCalculator, WarningsNameTheBoxToFix)
{
    // Variant 1 has five boxes, numbered 0 to 4, and the thickness follows as 5.
    const PlateCalculator calculator(plates::trianglePlates, japanese);
    // Some calls pass fewer boxes than the variant has. The missing ones are not reported, and the
    // thickness keeps its index 5.
    const auto culprit = [&](std::vector<std::string> boxes, std::string thickness) {
        return calculator.calculate(1, {std::move(boxes), std::move(thickness), "7.85"}).culprit;
    };
    // Box 1 and the thickness are both empty; the box comes first.
    EXPECT_EQ(culprit({"300", ""}, ""), 1u);
    EXPECT_EQ(culprit({"300", "400"}, ""), 5u); // the thickness
    // Neither box holds a number, and the first of them is named.
    EXPECT_EQ(culprit({"x", "y"}, "9"), 0u);
    EXPECT_EQ(culprit({"300", "400"}, "x"), 5u);
    // Negative values in optional boxes are traced to their box as well, here the right edge.
    EXPECT_EQ(culprit({"300", "400", "100", "-150"}, "9"), 3u);
    // The top of 301 exceeds the bottom of 300, but either could be the mistake, so no box is
    // named.
    EXPECT_EQ(culprit({"300", "400", "301"}, "9"), std::nullopt); // the outline as a whole
}

TEST(PlateCalculator, EveryWindowListsTheSameThicknesses)
{
    // Compared as text and in order, with the ".0" of whole numbers. The exact spelling matters,
    // since a listed text is read with a decimal point whatever form the user has.
    const std::vector<std::string_view> expected{
        "1.2",  "1.4",  "1.6",  "1.8",  "2.0",  "2.3",  "2.5",  "2.8",  "3.2",  "3.6",  "4.0",  "4.5",  "5.0",  "5.6",
        "6.0",  "6.3",  "7.0",  "8.0",  "9.0",  "10.0", "11.0", "12.0", "12.7", "13.0", "14.0", "15.0", "16.0", "18.0",
        "19.0", "20.0", "22.0", "25.0", "25.4", "28.0", "32.0", "36.0", "38.0", "40.0", "45.0", "50.0",
    };
    // Walks the common list of plate families, so one added there is held to the same thicknesses.
    for (const PlateDescriptor* p : plates::all) {
        // Names the family in a failure message, as the loop checks several of them with one line.
        SCOPED_TRACE(std::string(p->objectName));
        EXPECT_EQ(std::vector<std::string_view>(p->thicknesses.begin(), p->thicknesses.end()), expected);
    }
}

} // namespace
