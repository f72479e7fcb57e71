// The pipe catalogue and procedure: the rows checked against the sizes in
// millimetres that they stand for, the thickness field of every material
// and schedule, worked figures, refused sizes and the checks of calculating.

#include "core/pipecalculator.h"
#include "sections/catalogues.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>

using namespace tav;

namespace {

// The first mark separates decimals and the second groups thousands, so " 1,000 " reads as one
// thousand here, while "2.500" is two and a half thousand under the German form.
const NumberFormat japanese{".", ","};
const NumberFormat german{",", "."};

using enum PipeMaterial;
using enum Schedule;

// In rising order, because the material test collects the enabled schedules in this sequence and
// compares them with its expected list as an ordered vector.
constexpr std::array allSchedules{S5, S10, S20, S30, S40, S60, S80, S100, S120, S140, S160};

// Sizes by their list position.
constexpr std::size_t A6 = 0, A15 = 3, A100 = 12, A175 = 15, A300 = 19, A550 = 24, A650 = 26;

// The catalogue in millimetres, "-" where it has no pipe. The columns after
// D: SGP; STPG STPT schedules 10, 20, 30, 40, 60, 80, 100, 120, 140, 160;
// SUS-TP schedules 5S, 10S, 20S, 40.
struct DecodedSize {
    // Holds the size without the padding of the list. It may have at most four characters, since
    // the caption test subtracts its length from 4 in unsigned arithmetic.
    const char* size;
    const char* diameter;
    // One column for SGP, ten for schedules 10 to 160 and four for SUS-TP. The texts are compared
    // with the labels character by character, so they carry no trailing zeros: "2" and not "2.0".
    std::array<const char*, 15> thickness;
};

// The rows must stand in the order of the catalogue, because the tests use one index for both. The
// position constants, such as A100 = 12, count into the same order.
const DecodedSize decoded[] = {
    {"6A", "10.5", {"2", "-", "-", "-", "1.7", "2.2", "2.4", "-", "-", "-", "-", "1", "1.2", "1.5", "1.7"}},
    {"8A", "13.8", {"2.3", "-", "-", "-", "2.2", "2.4", "3", "-", "-", "-", "-", "1.2", "1.65", "2", "2.2"}},
    {"10A", "17.3", {"2.3", "-", "-", "-", "2.3", "2.8", "3.2", "-", "-", "-", "-", "1.2", "1.65", "2", "2.3"}},
    {"15A", "21.7", {"2.8", "-", "-", "-", "2.8", "3.2", "3.7", "-", "-", "-", "4.7", "1.65", "2.1", "2.5", "2.8"}},
    {"20A", "27.2", {"2.8", "-", "-", "-", "2.9", "3.4", "3.9", "-", "-", "-", "5.5", "1.65", "2.1", "2.5", "2.9"}},
    {"25A", "34", {"3.2", "-", "-", "-", "3.4", "3.9", "4.5", "-", "-", "-", "6.4", "1.65", "2.8", "3", "3.4"}},
    {"32A", "42.7", {"3.5", "-", "-", "-", "3.6", "4.5", "4.9", "-", "-", "-", "6.4", "1.65", "2.8", "3", "3.6"}},
    {"40A", "48.6", {"3.5", "-", "-", "-", "3.7", "4.5", "5.1", "-", "-", "-", "7.1", "1.65", "2.8", "3", "3.7"}},
    {"50A", "60.5", {"3.8", "-", "3.2", "-", "3.9", "4.9", "5.5", "-", "-", "-", "8.7", "1.65", "2.8", "3.5", "3.9"}},
    {"65A", "76.3", {"4.2", "-", "4.5", "-", "5.2", "6", "7", "-", "-", "-", "9.5", "2.1", "3", "3.5", "5.2"}},
    {"80A", "89.1", {"4.2", "-", "4.5", "-", "5.5", "6.6", "7.6", "-", "-", "-", "11.1", "2.1", "3", "4", "5.5"}},
    {"90A", "101.6", {"4.2", "-", "4.5", "-", "5.7", "7", "8.1", "-", "-", "-", "12.7", "2.1", "3", "4", "5.7"}},
    {"100A", "114.3", {"4.5", "-", "4.9", "-", "6", "7.1", "8.6", "-", "11.1", "-", "13.5", "2.1", "3", "4", "6"}},
    {"125A",
     "139.8",
     {"4.5", "-", "5.1", "-", "6.6", "8.1", "9.5", "-", "12.7", "-", "15.9", "2.8", "3.4", "5", "6.6"}},
    {"150A", "165.2", {"5", "-", "5.5", "-", "7.1", "9.3", "11", "-", "14.3", "-", "18.2", "2.8", "3.4", "5", "7.1"}},
    {"175A", "190.7", {"5.3", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {"200A",
     "216.3",
     {"5.8", "-", "6.4", "7", "8.2", "10.3", "12.7", "15.1", "18.2", "20.6", "23", "2.8", "4", "6.5", "8.2"}},
    {"225A", "241.8", {"6.2", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {"250A",
     "267.4",
     {"6.6", "-", "6.4", "7.8", "9.3", "12.7", "15.1", "18.2", "21.4", "25.4", "28.6", "3.4", "4", "6.5", "9.3"}},
    {"300A",
     "318.5",
     {"6.9", "-", "6.4", "8.4", "10.3", "14.3", "17.4", "21.4", "25.4", "28.6", "33.3", "4", "4.5", "6.5", "10.3"}},
    {"350A",
     "355.6",
     {"7.9", "6.4", "7.9", "9.5", "11.1", "15.1", "19", "23.8", "27.8", "31.8", "35.7", "-", "-", "-", "11.1"}},
    {"400A",
     "406.4",
     {"7.9", "6.4", "7.9", "9.5", "12.7", "16.7", "21.4", "26.7", "30.9", "36.5", "40.5", "-", "-", "-", "12.7"}},
    {"450A",
     "457.2",
     {"7.9", "6.4", "7.9", "11.1", "14.3", "19", "23.8", "29.4", "34.9", "39.7", "45.2", "-", "-", "-", "14.3"}},
    {"500A",
     "508",
     {"7.9", "6.4", "9.5", "12.7", "15.1", "20.6", "26.2", "32.5", "38.1", "44.4", "50", "-", "-", "-", "15.1"}},
    {"550A", "558.8", {"-", "6.4", "9.5", "12.7", "15.9", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {"600A", "609.6", {"-", "6.4", "9.5", "14.3", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
    {"650A", "660.4", {"-", "7.9", "12.7", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
};

// Which column of the decoded table each material and schedule reads.
struct FieldCase {
    PipeMaterial material;
    // Has no influence on the column for SGP, which has a single thickness per size.
    Schedule schedule;
    // Index into DecodedSize::thickness, counted from 0.
    std::size_t column;
};

// SGP is tried with three different schedules and must read column 0 each time. SUS has its own
// columns 11 to 14 for S5, S10, S20 and S40, but shares 6, 8 and 10 with STPG for S80, S120 and
// S160. So 15A reads 2.5 under SUS S20, and 3.7 under S80 for either material.
const FieldCase fieldCases[] = {
    {SGP, S20, 0},  {SGP, S5, 0},   {SGP, S160, 0},  {STPG, S10, 1},  {STPG, S20, 2},  {STPG, S30, 3},   {STPG, S40, 4},
    {STPG, S60, 5}, {STPG, S80, 6}, {STPG, S100, 7}, {STPG, S120, 8}, {STPG, S140, 9}, {STPG, S160, 10}, {SUS, S5, 11},
    {SUS, S10, 12}, {SUS, S20, 13}, {SUS, S40, 14},  {SUS, S80, 6},   {SUS, S120, 8},  {SUS, S160, 10},
};

// Gives a calculator ready for select(), with the list rebuilt for the given material and schedule
// but no pipe chosen yet.
PipeCalculator calculatorFor(PipeMaterial material, Schedule schedule, const NumberFormat& format = japanese)
{
    PipeCalculator calculator(sections::pipe, format);
    // The material has to come first: choosing it sets the schedule back to S20, which would undo
    // a schedule chosen earlier.
    calculator.choosePipeMaterial(material);
    calculator.chooseSchedule(schedule);
    // Rebuilding the list clears the selection, so it belongs here and not after a select().
    calculator.listflesh();
    return calculator;
}

// Checks the raw text of the catalogue by cutting each row at fixed widths, without going through
// the calculator. A digit that slipped by one column would otherwise show up merely as a wrong
// thickness somewhere.
TEST(PipeCatalogue, RowsHoldRightAlignedIntegersOrBlanks)
{
    // D, nominal size, SGP, the ten STPG STPT schedules, 5S, 10S, 20S, 40.
    constexpr int widths[] = {4, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3};
    // Either digits with blanks in front or a field of blanks alone. A blank after a digit fails,
    // as "12 " would, because the number must end at the right edge of its field.
    static const std::regex field(R"( *[0-9]+| +)");
    const auto& rows = sections::pipe.section.rows;
    // Stops the test on a mismatch, since the other tests pair catalogue rows and decoded rows by
    // index.
    ASSERT_EQ(rows.size(), std::size(decoded));
    // The sum of the 17 widths: 4 + 3 + 2 + 2, then eleven fields of 3, then 2 + 3 make 49.
    EXPECT_EQ(sections::pipe.section.rowWidth, 49u);
    for (std::string_view row : rows) {
        SCOPED_TRACE(std::string(row));
        // Has to hold before the cutting below, which relies on the full width being there.
        ASSERT_EQ(row.size(), 49u);
        // Positions count from 1: the diameter takes 1 to 4, the nominal size 5 to 7 and the SGP
        // thickness 8 to 9.
        int position = 1;
        for (int width : widths) {
            const std::string text(cut(row, {position, width}));
            EXPECT_TRUE(std::regex_match(text, field)) << "at " << position << ": '" << text << "'";
            position += width;
        }
        // Every size has its diameter and its name.
        EXPECT_NE(cut(row, {1, 4}).find_first_not_of(' '), std::string_view::npos);
        // The pattern above accepts a blank field, which is right for a missing thickness but not
        // for these two columns.
        EXPECT_NE(cut(row, {5, 3}).find_first_not_of(' '), std::string_view::npos);
    }
}

// The captions keep the right alignment of the catalogue: three characters for the number and then
// the letter A, which makes "  6A" for the smallest size.
TEST(PipeCatalogue, ListShowsTheNominalSizesWithTheirBlanks)
{
    const auto captions = PipeCalculator(sections::pipe, japanese).listCaptions();
    ASSERT_EQ(captions.size(), std::size(decoded));
    EXPECT_EQ(captions.front(), "  6A");
    EXPECT_EQ(captions[A100], "100A");
    EXPECT_EQ(captions.back(), "650A");
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::string size = decoded[i].size;
        // Pads on the left to four characters: "15A" gets one blank, "100A" none.
        EXPECT_EQ(captions[i], std::string(4 - size.size(), ' ') + size);
    }
}

// Every size under every material and schedule: D and t as the labels show
// them, or a refusal where the catalogue has no thickness.
TEST(PipeCatalogue, EveryFieldReadsAsTheDecodedTable)
{
    for (const FieldCase& f : fieldCases) {
        // One calculator serves the whole column, so accepted and refused sizes follow one another
        // and a figure left over from the size before would show.
        PipeCalculator calculator = calculatorFor(f.material, f.schedule);
        for (std::size_t row = 0; row < std::size(decoded); ++row) {
            const DecodedSize& size = decoded[row];
            const std::string t = size.thickness[f.column];
            SCOPED_TRACE(testing::Message()
                         << "material " << int(f.material) << " schedule " << int(f.schedule) << " size " << size.size);
            const auto view = calculator.select(row, "");
            // An empty result means that the row lies outside the list. A size without a thickness
            // still gives a view, with a warning in it.
            ASSERT_TRUE(view);
            if (t == "-") {
                EXPECT_EQ(view->warning, Warning::NoData);
                // A refusal sets both labels to "0", although the catalogue does hold the diameter
                // of the size.
                EXPECT_EQ(view->dimensions, (std::vector<std::string>{"0", "0"}));
                EXPECT_EQ(view->selected, "");
            } else {
                EXPECT_EQ(view->warning, std::nullopt);
                EXPECT_EQ(view->dimensions, (std::vector<std::string>{size.diameter, t}));
                // The selected text is the caption with its padding, not the bare size of the
                // decoded table.
                EXPECT_EQ(view->selected, calculator.listCaption(row));
            }
        }
    }
}

// Walks through the materials with a single calculator and checks that each change resets the
// schedule and leaves the right choices enabled. SGP enables none of them.
TEST(PipeCalculator, EachMaterialEnablesItsSchedules)
{
    const struct {
        PipeMaterial material;
        std::vector<Schedule> enabled;
    } cases[] = {
        {SGP, {}},
        {STPG, {S10, S20, S30, S40, S60, S80, S100, S120, S140, S160}},
        {SUS, {S5, S10, S20, S40, S80, S120, S160}},
    };
    PipeCalculator calculator(sections::pipe, japanese);
    for (const auto& c : cases) {
        // Moves away from S20 beforehand; otherwise the check below would also pass if the choice
        // of material left the schedule alone.
        calculator.chooseSchedule(S30);
        calculator.choosePipeMaterial(c.material);
        EXPECT_EQ(calculator.material(), c.material);
        // The reset happens for STPG too, where S30 would have been a valid choice, and for SGP,
        // where S20 itself is not enabled.
        EXPECT_EQ(calculator.schedule(), S20);
        std::vector<Schedule> enabled;
        for (Schedule s : allSchedules)
            if (calculator.scheduleEnabled(s))
                enabled.push_back(s);
        EXPECT_EQ(enabled, c.enabled) << "material " << int(c.material);
    }
}

// Figures of single sizes; the weights worked out from the unit mass as held.
TEST(PipeCalculator, WorkedFigures)
{
    // The area is that of a ring in square centimetres: for 100A in SGP, pi x (114.3 - 4.5) x 4.5
    // = 1552.26 square millimetres, shown as 15.523. Times 0.785 this gives 12.185 kg per metre.
    // Lengths are in millimetres, so 6000 at 78.287 weighs 469.722. A negative length is accepted
    // and gives a negative weight.
    const struct {
        PipeMaterial material;
        Schedule schedule;
        std::size_t row;
        const char* d;
        const char* t;
        const char* area;
        const char* unitMass;
        const char* length; // nullptr: no weight checked
        const char* weight;
    } cases[] = {
        {SGP, S20, A100, "114.3", "4.5", "15.523", "12.185", "1000", "12.185"},
        {SGP, S20, A100, "114.3", "4.5", "15.523", "12.185", "-500", "-6.093"},
        {SGP, S20, A6, "10.5", "2", "0.534", "0.419", nullptr, nullptr},
        {SGP, S20, A175, "190.7", "5.3", "30.87", "24.233", nullptr, nullptr},
        {STPG, S40, A300, "318.5", "10.3", "99.729", "78.287", "6000", "469.722"},
        {STPG, S10, A650, "660.4", "7.9", "161.941", "127.124", nullptr, nullptr},
        {STPG, S160, A15, "21.7", "4.7", "2.51", "1.97", nullptr, nullptr},
        {SUS, S5, A15, "21.7", "1.65", "1.039", "0.816", "2500", "2.04"},
        {SUS, S10, A15, "21.7", "2.1", "1.293", "1.015", nullptr, nullptr},
        {SUS, S20, A15, "21.7", "2.5", "1.508", "1.184", nullptr, nullptr},
        {SUS, S5, A6, "10.5", "1", "0.298", "0.234", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << int(c.material) << " schedule " << int(c.schedule) << " row "
                                        << c.row);
        PipeCalculator calculator = calculatorFor(c.material, c.schedule);
        const auto view = calculator.select(c.row, "");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->warning, std::nullopt);
        EXPECT_EQ(view->dimensions, (std::vector<std::string>{c.d, c.t}));
        EXPECT_EQ(view->area, c.area);
        EXPECT_EQ(view->unitMass, c.unitMass);
        // Passing a null pointer on as text would be undefined, so rows without a length stop at
        // the unit mass.
        if (c.length) {
            EXPECT_EQ(calculator.calculate(c.length).weight, c.weight);
        }
    }
}

// A refused size or a rebuilt list hides the last pipe behind labels that
// show "0": its area and unit mass are kept, but no weight comes from them.
TEST(PipeCalculator, NoWeightWhileTheLabelsShowNoPipe)
{
    // No material is chosen in this test: a new calculator reads the SGP column, as the 12.185 for
    // 100A shows.
    PipeCalculator calculator(sections::pipe, japanese);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
    EXPECT_EQ(calculator.calculate("").warning, Warning::NoSection);
    ASSERT_EQ(calculator.select(A100, "")->unitMass, "12.185");
    EXPECT_EQ(calculator.calculate("1000").weight, "12.185");
    // Taken as held numbers, not labels, so that the checks below can tell what the calculator
    // keeps from what the view shows.
    const float area = calculator.area();
    const float unitMass = calculator.unitMass();

    // Both sizes have a thickness under STPG S10 but none under SGP, so they are refused here.
    for (std::size_t refused : {A550, A650}) {
        const auto view = calculator.select(refused, "");
        EXPECT_EQ(view->warning, Warning::NoData);
        EXPECT_EQ(view->area, "0");
        EXPECT_EQ(view->unitMass, "0");
        // Exact comparison of floats is right here, because the value must be left untouched and
        // not worked out again.
        EXPECT_EQ(calculator.area(), area);
        EXPECT_EQ(calculator.unitMass(), unitMass);
        // The section check comes before the length checks.
        EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
        // An empty length would give NoLength if a pipe were shown.
        EXPECT_EQ(calculator.calculate("").warning, Warning::NoSection);
    }

    calculator.select(A100, "");
    calculator.chooseSchedule(S40);
    // The rebuild itself hides the pipe, even though SGP reads the same thickness under S40.
    // Unlike a refused size it carries no warning.
    const SelectionView cleared = calculator.listflesh();
    EXPECT_EQ(cleared.selected, "");
    EXPECT_EQ(cleared.dimensions, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(cleared.area, "0");
    EXPECT_EQ(cleared.unitMass, "0");
    EXPECT_EQ(cleared.warning, std::nullopt);
    EXPECT_EQ(calculator.unitMass(), unitMass);
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);

    // Selecting again is enough to make weights available; nothing else has to be reset.
    calculator.select(A100, "");
    EXPECT_EQ(calculator.calculate("1000").weight, "12.185");
    // Leaving hides the pipe as well, just as a refusal or a rebuild does.
    calculator.leave();
    EXPECT_EQ(calculator.calculate("1000").warning, Warning::NoSection);
}

// Blanks around the number and grouping commas are accepted, a unit behind it is not. Both
// 1000000000 and 1e400 read as numbers and are refused for their size; the latter does not even
// fit a double.
TEST(PipeCalculator, LengthChecksInOrder)
{
    const struct {
        const char* length;
        std::optional<std::string> weight;
        std::optional<Warning> warning;
    } cases[] = {
        {"1000", "12.185", std::nullopt},
        {" 1,000 ", "12.185", std::nullopt},
        {"", std::nullopt, Warning::NoLength},
        {"abc", std::nullopt, Warning::NotANumber},
        {"12mm", std::nullopt, Warning::NotANumber},
        {"1000000000", std::nullopt, Warning::TooLarge},
        {"1e400", std::nullopt, Warning::TooLarge},
    };
    PipeCalculator calculator(sections::pipe, japanese);
    ASSERT_EQ(calculator.select(A100, "")->warning, std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const WeightView view = calculator.calculate(c.length);
        EXPECT_EQ(view.weight, c.weight);
        EXPECT_EQ(view.warning, c.warning);
    }
}

// The labels are read back in the user's form before the ring is worked out.
TEST(PipeCalculator, DecimalCommaLocale)
{
    // The labels show "21,7" and "1,65"; read with a decimal point they would not give the area of
    // 1,039.
    PipeCalculator calculator = calculatorFor(SUS, S5, german);
    const auto view = calculator.select(A15, "");
    EXPECT_EQ(view->dimensions, (std::vector<std::string>{"21,7", "1,65"}));
    EXPECT_EQ(view->area, "1,039");
    EXPECT_EQ(view->unitMass, "0,816");
    // The point groups thousands, so this is 2500 mm: 2.5 x 0.816 = 2.04.
    EXPECT_EQ(calculator.calculate("2.500").weight, "2,04");
}

TEST(PipeCalculator, RowBeyondTheCatalogueIsIgnored)
{
    PipeCalculator calculator(sections::pipe, japanese);
    // The number of sizes is the first index past the end. It yields no view at all, in contrast
    // to a size without a thickness, which yields one with NoData.
    EXPECT_EQ(calculator.select(std::size(decoded), ""), std::nullopt);
}

} // namespace
