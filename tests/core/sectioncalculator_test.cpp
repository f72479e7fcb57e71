// The section window's procedure: the order of its checks, what a warning
// leaves behind, bad densities and lengths, and the user's own separators.

#include "core/sectioncalculator.h"
#include "sections/catalogues.h"

#include <gtest/gtest.h>

using namespace tav;

namespace {

// The first member is the decimal mark and the second the grouping mark, so the two formats are
// each other's reverse.
const NumberFormat japanese{".", ","};
const NumberFormat german{",", "."};

// Row numbers in the angle catalogue. The expected weights below belong to these rows, so
// reordering the catalogue breaks them.
constexpr std::size_t L20x20x3 = 0;
constexpr std::size_t L75x75x6 = 13;

TEST(SectionCalculator, NoSectionWarnsEvenWithAValidLength)
{
    SectionCalculator calculator(sections::angle, japanese);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
    EXPECT_EQ(calculator.calculate("").warning, Warning::NoSection);
}

TEST(SectionCalculator, LengthChecksInOrder)
{
    // Weight and warning exclude each other in these rows. Blanks round a number are ignored,
    // blanks alone are NotANumber, and the empty text is NoLength. 1e300 still fits a double and
    // 1e400 does not, but both count as TooLarge and not as unreadable text.
    const struct {
        const char* length;
        std::optional<std::string> weight;
        std::optional<Warning> warning;
    } cases[] = {
        {"1000", "0.885", std::nullopt},
        {" 500 ", "0.442", std::nullopt},
        {"1,000", "0.885", std::nullopt},
        {"１０００", "0.885", std::nullopt},
        {"-1000", "-0.885", std::nullopt},
        {"0", "0", std::nullopt},
        {"", std::nullopt, Warning::NoLength},
        {"   ", std::nullopt, Warning::NotANumber},
        {"abc", std::nullopt, Warning::NotANumber},
        {"12mm", std::nullopt, Warning::NotANumber},
        {"inf", std::nullopt, Warning::NotANumber},
        {"10000000000", std::nullopt, Warning::TooLarge},
        {"1e300", std::nullopt, Warning::TooLarge},
        {"1e400", std::nullopt, Warning::TooLarge},
        {"-1e400", std::nullopt, Warning::TooLarge},
    };
    SectionCalculator calculator(sections::angle, japanese);
    ASSERT_FALSE(calculator.select(L20x20x3, "7.85")->warning);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const WeightView view = calculator.calculate(c.length);
        EXPECT_EQ(view.weight, c.weight);
        EXPECT_EQ(view.warning, c.warning);
    }
}

TEST(SectionCalculator, MaterialChoiceSetsDensityAndRecomputes)
{
    SectionCalculator calculator(sections::angle, japanese);
    // A material may be chosen before a section. Its density comes back for the box, but with no
    // area the unit mass stays 0.
    MaterialView before = calculator.chooseMaterial("SUS317J1", "7.85");
    EXPECT_EQ(before.density, "8.00");
    EXPECT_EQ(before.unitMass, "0");
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);

    calculator.select(L75x75x6, "7.85");
    MaterialView after = calculator.chooseMaterial("SUS201-305", "7.85");
    EXPECT_EQ(after.density, "7.93");
    EXPECT_EQ(after.unitMass, "6.92");
    // 6.92 × 5.5 m is 38.06. The unrounded 8.726 × 7.93 / 10 = 6.9197 would give 38.058, so the
    // weight follows the unit mass as shown.
    EXPECT_EQ(calculator.calculate("5500").weight, "38.06");

    // A text that names no material keeps the density box as it is.
    MaterialView unknown = calculator.chooseMaterial("SUS999", "7.85");
    EXPECT_EQ(unknown.density, std::nullopt);
    // The second argument, the text in the density box, takes over from 7.93, so the unit mass
    // falls from 6.92 to 6.85.
    EXPECT_EQ(unknown.unitMass, "6.85");
}

TEST(SectionCalculator, BadDensityGivesNoWeightUntilANumberIsThere)
{
    // "7,85" belongs here because the comma is the grouping mark in this format: it is refused,
    // not read as 785.
    for (const char* density : {"", " ", "abc", "7.8.5", "7,85"}) {
        SCOPED_TRACE(density);
        SectionCalculator calculator(sections::angle, japanese);
        const auto view = calculator.select(L20x20x3, density);
        EXPECT_EQ(view->warning, Warning::BadDensity);
        // The area depends on the row alone, so it is shown even when the density cannot be read.
        EXPECT_EQ(view->area, "1.127");
        EXPECT_EQ(view->unitMass, "0");
        EXPECT_EQ(calculator.calculate("1000").warning, Warning::BadDensity);

        EXPECT_FALSE(calculator.select(L20x20x3, "7.85")->warning);
        EXPECT_EQ(calculator.calculate("1000").weight, "0.885");
        // A later bad density does not fall back on the earlier one.
        EXPECT_EQ(calculator.chooseMaterial("typed", density).warning, Warning::BadDensity);
        EXPECT_EQ(calculator.calculate("1000").warning, Warning::BadDensity);
    }
}

TEST(SectionCalculator, ZeroAndHugeDensities)
{
    SectionCalculator calculator(sections::angle, japanese);
    EXPECT_EQ(calculator.select(L20x20x3, "0")->unitMass, "0");
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);

    // 1e30 fits a double and 1e400 does not; both are TooLarge, and the warning outlasts the
    // selection to stop an ordinary length.
    EXPECT_EQ(calculator.select(L20x20x3, "1e30")->warning, Warning::TooLarge);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::TooLarge);
    EXPECT_EQ(calculator.select(L20x20x3, "1e400")->warning, Warning::TooLarge);
}

TEST(SectionCalculator, LeavingForgetsTheSection)
{
    SectionCalculator calculator(sections::angle, japanese);
    calculator.select(L20x20x3, "7.85");
    calculator.leave();
    // The unit mass must go back to exactly 0, as if no row had been chosen.
    EXPECT_EQ(calculator.unitMass(), 0);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
}

TEST(SectionCalculator, DecimalCommaLocale)
{
    SectionCalculator japaneseCalculator(sections::angle, japanese);
    SectionCalculator germanCalculator(sections::angle, german);
    japaneseCalculator.select(L75x75x6, "7.85");

    // The built-in density text, and the same density in the user's form.
    for (const char* density : {"7.85", "7,85"}) {
        SCOPED_TRACE(density);
        // The point groups digits in the German format, yet "7.85" must not become 785 here, since
        // the built-in texts use it as the decimal mark.
        const auto view = germanCalculator.select(L75x75x6, density);
        EXPECT_FALSE(view->warning);
        EXPECT_EQ(view->area, "8,726");
        EXPECT_EQ(view->unitMass, "6,85");
        EXPECT_EQ(germanCalculator.unitMass(), japaneseCalculator.unitMass());
        EXPECT_EQ(germanCalculator.calculate("5500").weight, "37,676");
        // In a length the point does group: "5.500" is 5500 mm, while "5,5" is five and a half
        // millimetres and weighs 6.85 × 0.0055 = 0.038 kg.
        EXPECT_EQ(germanCalculator.calculate("5.500").weight, "37,676");
        EXPECT_EQ(germanCalculator.calculate("5,5").weight, "0,038");
    }
    EXPECT_EQ(germanCalculator.chooseMaterial("SUS201-305", "7,85").unitMass, "6,92");
}

// The rail has no density box; its length checks are the frame's all the same.
TEST(SectionCalculator, RailLengthChecks)
{
    const struct {
        const char* length;
        std::optional<std::string> weight;
        std::optional<Warning> warning;
    } cases[] = {
        {"1000", "5.966", std::nullopt},
        {"-1000", "-5.966", std::nullopt},
        {"", std::nullopt, Warning::NoLength},
        {"abc", std::nullopt, Warning::NotANumber},
        {"10000000000", std::nullopt, Warning::TooLarge},
        {"1e400", std::nullopt, Warning::TooLarge},
        {"-1e400", std::nullopt, Warning::TooLarge},
    };
    SectionCalculator calculator(sections::rail, japanese);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
    // The empty density text is accepted because the rail brings its own density.
    ASSERT_FALSE(calculator.select(0, "")->warning);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const WeightView view = calculator.calculate(c.length);
        EXPECT_EQ(view.weight, c.weight);
        EXPECT_EQ(view.warning, c.warning);
    }
}

TEST(SectionCalculator, ReadAreaComesFromTheRowNotTheDimensions)
{
    SectionCalculator calculator(sections::channel, japanese);
    calculator.select(4, "7.85"); // t, r1, r2 and the area touch: "   9157.530.59"
    // By column the text splits into 9, 15, 7.5 and 30.59; there are no blanks to split at. The
    // comparison is exact and in single precision, as a double 30.59 is a different value.
    EXPECT_EQ(calculator.area(), 30.59f);
}

} // namespace

// A steel-only section: no density box, a Double 7.85, and a unit mass shown
// with two decimals while the weight uses the unrounded value.
TEST(SectionCalculator, FixedDensityIgnoresTheDensityText)
{
    // The whole row is the area field: columns count from 1, and the field fills the row width of
    // 3.
    static constexpr std::string_view rows[] = {"7.6"};
    static constexpr CaptionPiece caption[] = {piece(1, 3)};
    const SectionDescriptor steel{.objectName = "frmSteel",
                                  .rows = rows,
                                  .rowWidth = 3,
                                  .listCaption = caption,
                                  .areaField = {1, 3},
                                  .fixedDensity = 7.85,
                                  .unitMassDecimals = 2};
    for (const char* density : {"", "abc", "8.00"}) {
        SCOPED_TRACE(density);
        SectionCalculator calculator(steel, japanese);
        const auto view = calculator.select(0, density);
        EXPECT_FALSE(view->warning);
        EXPECT_EQ(view->area, "7.6");
        // 7.6 × 7.85 / 10 is 5.966, shown as 5.97. A weight taken from the shown figure would be
        // 5.97 for one metre, not 5.966.
        EXPECT_EQ(view->unitMass, "5.97");
        EXPECT_EQ(calculator.calculate("1000").weight, "5.966");
        // Even a real material's name changes nothing: a density of 8.00 would have given 6.08.
        EXPECT_EQ(calculator.chooseMaterial("SUS317J1", density).unitMass, "5.97");
    }
}
