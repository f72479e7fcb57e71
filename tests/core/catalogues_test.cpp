// The catalogues are the product's data: every row is checked for its width
// and for fields that hold nothing but a right-aligned number, so that a
// missing or extra blank cannot silently shift a field.

#include "core/materials.h"
#include "core/sectioncalculator.h"
#include "sections/catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <regex>
#include <set>
#include <vector>

using namespace tav;

namespace {

// Decimal mark first, grouping mark second. The expected captions, areas and weights below are
// written with a point, so the calculators in these tests have to be given this format.
const NumberFormat japanese{".", ","};

// How many entries each list holds, and its first and last caption.
struct ListEnds {
    // Looked up by address, so it must point at the descriptor itself and not at a copy.
    const SectionDescriptor* section;
    // Compared with the number of list captions, so adding or dropping a catalogue row means
    // changing it here too.
    std::size_t count;
    // Captions are compared blank for blank: the padding of the fields belongs to them, as in "C
    // 75x 40x   5".
    const char* first;
    const char* last;
};

// Each window that catalogueCases returns needs an entry, or ListHoldsEveryRowInOrder fails for
// it. The pipe has none because it is left out there as well.
const ListEnds listEnds[] = {
    {&sections::angle, 31, "L 20x 20x 3", "L200x200x25"},
    {&sections::unequalAngle, 18, "L 90x 75x 6", "L150x100x15"},
    {&sections::channel, 16, "C 75x 40x   5", "C380x100x  13"},
    {&sections::iBeam, 22, "I 75x 75x   5", "I600x190x  16"},
    {&sections::hBeam, 93, "H100x 50x  4/  6", "H912x302x 18/ 34"},
    {&sections::flatBar, 197, "FB    3x  9", "FB   36x300"},
    {&sections::roundBar, 42, "φ  6", "φ200"},
    {&sections::squareBar, 24, "□  8", "□160"},
    {&sections::rail, 11, "JIS 6kgレール", "JIS60kgレール"},
};

// A type of its own lets googletest find the PrintTo below; a bare pointer would be printed as an
// address.
struct CatalogueCase {
    const SectionDescriptor* section;
};

// Every section window's catalogue but the pipe's, whose rows hold a
// thickness per material and schedule and have tests of their own.
std::vector<CatalogueCase> catalogueCases()
{
    std::vector<CatalogueCase> cases;
    // Taking the cases from sections::all means that a new window is tested without being named
    // here, though it still needs its entry in listEnds.
    for (const SectionDescriptor* s : sections::all)
        if (s != &sections::pipe.section)
            cases.push_back({s});
    return cases;
}

// A failing case names its window, not the bytes of its parameter.
void PrintTo(const CatalogueCase& c, std::ostream* os)
{
    *os << c.section->objectName;
}

// Carries only the parameter. The TEST_P cases run under the suite name Sections/Catalogue, so the
// plain TESTs below can use the name Catalogue without clashing with them.
class Catalogue : public testing::TestWithParam<CatalogueCase> {};

// Checks one field of one row. Its expectations do not stop the test, so one run reports each bad
// field of a row with its position and text.
void expectNumberField(std::string_view row, Field field)
{
    // Blanks may stand only in front: "  4.5" and "13" match, while "4.5 ", "1 3", ".5" and an
    // all-blank field do not. The regex is static because building one is slow and this runs for
    // each field of each row.
    static const std::regex rightAligned(R"( *[0-9]+(\.[0-9]+)?)");
    const std::string text(cut(row, field));
    SCOPED_TRACE(testing::Message() << "field at " << field.position << ": '" << text << "'");
    // A field cut shorter than declared could still look like a number, so its length is checked
    // on its own.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(field.length));
    EXPECT_TRUE(std::regex_match(text, rightAligned));
    EXPECT_TRUE(readNumber<float>(text, builtInFormat()).has_value());
}

// Every field the window cuts out of a row: dimensions, the area it reads,
// and the pieces of the list caption.
std::vector<Field> fieldsOf(const SectionDescriptor& s)
{
    // A field may be gathered twice, as a dimension and as a caption piece. Both callers then
    // merely repeat a check or set a flag again, so duplicates do no harm.
    std::vector<Field> fields;
    for (const Dimension& d : s.dimensions)
        fields.push_back(d.field);
    // The area has a column in the row only when there is no formula to work it out.
    if (!s.areaFormula)
        fields.push_back(s.areaField);
    // A piece with text is fixed lettering of the caption; an empty text marks a piece that is cut
    // from the row.
    for (const CaptionPiece& p : s.listCaption)
        if (p.text.empty())
            fields.push_back(p.field);
    return fields;
}

TEST_P(Catalogue, RowsHaveTheirWidthAndNumericFields)
{
    const SectionDescriptor& s = *GetParam().section;
    const std::vector<Field> fields = fieldsOf(s);
    for (std::string_view row : s.rows) {
        SCOPED_TRACE(std::string(row));
        // An ASSERT, because in a row of the wrong width the fields would be cut from the wrong
        // columns. The test ends at that row.
        ASSERT_EQ(row.size(), s.rowWidth);
        for (const Field& f : fields)
            expectNumberField(row, f);
    }
}

// No character of a row lies outside the fields, so a row cannot hide a
// digit that no label shows.
TEST_P(Catalogue, FieldsCoverTheWholeRow)
{
    const SectionDescriptor& s = *GetParam().section;
    // One flag for each column. The flat bar row "   3  9" has seven, four for the thickness and
    // three for the width, and each flag has to end up true.
    std::vector<bool> covered(s.rowWidth, false);
    for (const Field& f : fieldsOf(s)) {
        // Positions count from 1. These two checks keep the index below inside the vector: a field
        // at position 5 with length 3 ends in column 5 + 3 - 1 = 7, and the loop sets the indices
        // 4 to 6.
        ASSERT_GE(f.position, 1);
        ASSERT_LE(static_cast<std::size_t>(f.position + f.length - 1), s.rowWidth);
        for (int i = 0; i < f.length; ++i)
            covered[static_cast<std::size_t>(f.position - 1 + i)] = true;
    }
    // A column outside the fields fails even if it is blank in each row, since this test looks at
    // the layout and not at the rows.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
}

TEST_P(Catalogue, ListHoldsEveryRowInOrder)
{
    const SectionDescriptor& s = *GetParam().section;
    // The projection compares the address held in each entry. A window without an entry gives the
    // end of the array, which must not be dereferenced, hence the ASSERT that follows.
    const auto ends = std::ranges::find(listEnds, &s, &ListEnds::section);
    ASSERT_NE(ends, std::end(listEnds)) << "no list ends written down for " << s.objectName;
    const auto captions = SectionCalculator(s, japanese).listCaptions();
    // Has to stop the test on failure: front and back of an empty list are undefined.
    ASSERT_EQ(captions.size(), ends->count);
    EXPECT_EQ(captions.front(), ends->first);
    EXPECT_EQ(captions.back(), ends->last);
}

TEST_P(Catalogue, EveryRowSelectsWithoutWarning)
{
    // One calculator goes through all the rows, so this also covers selecting a row while another
    // one is selected.
    SectionCalculator calculator(*GetParam().section, japanese);
    for (std::size_t i = 0; i < GetParam().section->rows.size(); ++i) {
        const auto view = calculator.select(i, "7.85");
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->warning) << view->selected;
        // unitMass() belongs to the row selected last, so it has to be read before the next
        // select.
        EXPECT_GT(calculator.unitMass(), 0) << view->selected;
    }
}

// The object names become part of the test names, so googletest needs them to be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Sections, Catalogue, testing::ValuesIn(catalogueCases()),
                         [](const auto& info) { return std::string(info.param.section->objectName); });

// The list of section windows holds each catalogue once, the pipe's too,
// and every catalogue written down here.
TEST(Catalogue, ListOfWindowsHoldsEachCatalogueOnce)
{
    // A set drops repeated pointers, so equal sizes prove that no window is listed twice.
    const std::set<const SectionDescriptor*> listed(sections::all.begin(), sections::all.end());
    EXPECT_EQ(listed.size(), sections::all.size());
    EXPECT_TRUE(listed.contains(&sections::pipe.section));
    // The counterpart of the lookup in ListHoldsEveryRowInOrder: there each window needs an entry,
    // here each entry needs a window.
    for (const ListEnds& e : listEnds)
        EXPECT_TRUE(listed.contains(e.section)) << e.section->objectName;
}

// Figures worked out by hand from the catalogue rows.
struct Figure {
    const SectionDescriptor* section;
    // Counts from 0 in the order of the catalogue rows.
    std::size_t row;
    const char* density;
    // A nullptr here, in area or in unitMass leaves that value unchecked for the row.
    const char* caption;
    const char* area;
    const char* unitMass;
    const char* length; // nullptr: no weight checked
    // Read only when length is set, and must then not be nullptr, since it is compared with a
    // string. Kilograms, for a length in millimetres.
    const char* weight;
};

// The flat bar 3x9 shows the arithmetic: 27 mm² is 0.27 cm², times 7.85 / 10 gives 0.21195 kg/m,
// shown as 0.212. A length of 1 mm weighs 0.21195 g, which rounds to no grams, so its weight is
// "0". Rail row 9 shows why the rounded unit mass will not do: 64.2 x 0.785 = 50.397, so 25 m
// weigh 1259.925 kg, where the shown 50.4 would give 1260.
const Figure figures[] = {
    {&sections::angle, 0, "7.85", "L 20x 20x 3", "1.127", "0.885", "1000", "0.885"},
    {&sections::angle, 13, "7.85", "L 75x 75x 6", "8.726", "6.85", "5500", "37.676"},
    {&sections::angle, 13, "7.93", "L 75x 75x 6", "8.726", "6.92", "5500", "38.06"},
    {&sections::angle, 15, "7.85", "L 75x 75x12", nullptr, nullptr, nullptr, nullptr},
    {&sections::angle, 19, "7.85", "L100x100x 7", nullptr, nullptr, nullptr, nullptr},
    {&sections::angle, 30, "7.85", "L200x200x25", "93.752", "73.595", "12000", "883.145"},
    {&sections::channel, 0, "7.85", "C 75x 40x   5", "8.818", "6.922", "1000", "6.922"},
    {&sections::channel, 3, "7.85", "C150x 75x 6.5", nullptr, nullptr, nullptr, nullptr},
    {&sections::channel, 4, "7.85", nullptr, "30.59", nullptr, nullptr, nullptr},
    {&sections::channel, 5, "7.85", nullptr, "27.2", "21.352", nullptr, nullptr},
    {&sections::channel, 13, "7.85", nullptr, "61.9", nullptr, nullptr, nullptr},
    {&sections::channel, 14, "7.85", "C380x100x10.5", nullptr, nullptr, nullptr, nullptr},
    {&sections::channel, 15, "7.85", nullptr, "85.71", "67.282", nullptr, nullptr},
    {&sections::hBeam, 0, "7.85", "H100x 50x  4/  6", "9.941", "7.803", "1000", "7.803"},
    {&sections::hBeam, 4, "7.85", "H125x 60x4.5/6.5", "13.389", nullptr, nullptr, nullptr},
    {&sections::hBeam, 6, "7.85", "H125x125x6.5/  9", "30.313", nullptr, nullptr, nullptr},
    {&sections::hBeam, 61, "7.85", nullptr, "528.555", "414.915", nullptr, nullptr},
    {&sections::hBeam, 62, "7.85", nullptr, "770.055", "604.493", nullptr, nullptr},
    {&sections::hBeam, 92, "7.85", nullptr, "364.01", "285.748", nullptr, nullptr},
    {&sections::unequalAngle, 0, "7.85", "L 90x 75x 6", "9.626", "7.557", nullptr, nullptr},
    // The legs only enter as their sum: as L100x100x 7 of the equal-leg angles.
    {&sections::unequalAngle, 6, "7.85", "L125x 75x 7", "13.617", "10.69", nullptr, nullptr},
    {&sections::angle, 19, "7.85", "L100x100x 7", "13.617", "10.69", nullptr, nullptr},
    {&sections::unequalAngle, 17, "7.85", "L150x100x15", "35.249", "27.67", nullptr, nullptr},
    {&sections::iBeam, 1, "7.85", "I100x 75x   5", "16.43", "12.898", "1000", "12.898"},
    {&sections::iBeam, 2, "7.85", "I125x 75x 5.5", "20.45", nullptr, nullptr, nullptr},
    {&sections::iBeam, 13, "7.85", "I300x150x11.5", "97.88", nullptr, nullptr, nullptr},
    {&sections::iBeam, 15, "7.85", nullptr, "111.1", "87.213", nullptr, nullptr},
    {&sections::iBeam, 17, "7.85", nullptr, "122.1", nullptr, nullptr, nullptr},
    {&sections::iBeam, 21, "7.85", "I600x190x  16", "224.5", "176.232", nullptr, nullptr},
    {&sections::flatBar, 0, "7.85", "FB    3x  9", "0.27", "0.212", "1000", "0.212"},
    {&sections::flatBar, 0, "7.85", nullptr, nullptr, nullptr, "1", "0"},
    {&sections::flatBar, 4, "7.85", "FB    3x 19", nullptr, nullptr, nullptr, nullptr},
    {&sections::flatBar, 13, "7.85", "FB  4.5x 13", nullptr, nullptr, nullptr, nullptr},
    {&sections::flatBar, 32, "7.93", "FB    6x 50", "3", "2.379", nullptr, nullptr},
    {&sections::flatBar, 36, "7.85", "FB    6x100", nullptr, nullptr, nullptr, nullptr},
    {&sections::flatBar, 92, "7.85", "FB 12.7x330", "41.91", "32.899", nullptr, nullptr},
    // The weight comes from the stored unit mass, not from the one shown.
    {&sections::flatBar, 170, "7.85", "FB 25.4x350", "88.9", "69.787", "1000", "69.786"},
    {&sections::flatBar, 196, "7.85", "FB   36x300", "108", "84.78", nullptr, nullptr},
    {&sections::roundBar, 0, "7.85", "φ  6", "0.283", "0.222", "2500", "0.555"},
    {&sections::roundBar, 6, "7.85", "φ 22", "3.801", "2.984", nullptr, nullptr},
    {&sections::roundBar, 6, "7.93", "φ 22", "3.801", "3.014", nullptr, nullptr},
    {&sections::roundBar, 26, "7.85", "φ100", "78.54", "61.654", nullptr, nullptr},
    {&sections::roundBar, 41, "7.85", "φ200", "314.159", "246.615", "2500", "616.538"},
    {&sections::squareBar, 0, "7.85", "□  8", "0.64", "0.502", nullptr, nullptr},
    {&sections::squareBar, 1, "7.85", "□  9", "0.81", "0.636", nullptr, nullptr},
    // 19.625 kg/m × 2.5 m is exactly 49062.5 g: the half goes to the even gram.
    {&sections::squareBar, 12, "7.85", "□ 50", "25", "19.625", "2500", "49.062"},
    {&sections::squareBar, 23, "7.85", "□160", "256", "200.96", nullptr, nullptr},
    {&sections::squareBar, 23, "7.98", "□160", "256", "204.288", nullptr, nullptr},
    // Rails are steel whatever the density text; two decimals shown, the
    // weight from the unrounded unit mass.
    {&sections::rail, 0, "", "JIS 6kgレール", "7.6", "5.97", "1000", "5.966"},
    {&sections::rail, 0, "8.00", "JIS 6kgレール", "7.6", "5.97", "1000", "5.966"},
    {&sections::rail, 9, "", "JIS50kgレール", "64.2", "50.4", "25000", "1259.925"},
    {&sections::rail, 10, "", "JIS60kgレール", "77.5", nullptr, nullptr, nullptr},
};

TEST(Catalogue, WorkedFigures)
{
    for (const Figure& f : figures) {
        SCOPED_TRACE(testing::Message() << f.section->objectName << " row " << f.row);
        // A new calculator for each figure keeps one row from depending on the row before it.
        SectionCalculator calculator(*f.section, japanese);
        const auto view = calculator.select(f.row, f.density);
        // Also holds for the rails with an empty density text, which must still give a view.
        ASSERT_TRUE(view);
        if (f.caption) {
            EXPECT_EQ(view->selected, f.caption);
        }
        if (f.area) {
            EXPECT_EQ(view->area, f.area);
        }
        if (f.unitMass) {
            EXPECT_EQ(view->unitMass, f.unitMass);
        }
        // calculate works on the row and density of the select above, so it has to come after it.
        if (f.length) {
            EXPECT_EQ(calculator.calculate(f.length).weight, f.weight);
        }
    }
}

TEST(Catalogue, LabelsKeepTheBlanksOfTheirFields)
{
    // The blanks tell the width of a field: "   5" comes from a field of four characters, " 8"
    // from one of two. The order is that of the labels, not of the row: a flat bar gives its width
    // first although its row begins with the thickness.
    const struct {
        const SectionDescriptor* section;
        std::size_t row;
        std::vector<std::string> labels;
    } cases[] = {
        {&sections::angle, 9, {" 50", " 6", "6.5", "4.5"}},
        {&sections::channel, 0, {" 75", " 40", "   5", " 8", "  4"}},
        {&sections::channel, 4, {"150", " 75", "   9", "15", "7.5"}},
        {&sections::hBeam, 4, {"125", " 60", "4.5", "6.5", " 8"}},
        {&sections::hBeam, 6, {"125", "125", "6.5", "  9", "10"}},
        {&sections::unequalAngle, 13, {"150", " 90", "12", " 12", "8.5"}},
        {&sections::iBeam, 1, {"100", " 75", "   5", " 7", " 3.5"}},
        {&sections::iBeam, 9, {"250", "125", " 7.5", "12", "   6"}},
        {&sections::iBeam, 17, {"400", "150", "12.5", "27", "13.5"}},
        {&sections::flatBar, 0, {"  9", "   3"}},
        {&sections::flatBar, 13, {" 13", " 4.5"}},
        {&sections::roundBar, 0, {"  6"}},
        {&sections::squareBar, 12, {" 50"}},
        // Rails: hundredths of a mm, divided and shown without trailing zeros.
        {&sections::rail, 0, {"50.8", "50.8", "25.4", "14.29", "27.78", "4.76"}},
        {&sections::rail, 5, {"93.66", "93.66", "50.8", "26.69", "50", "10.72"}},
        {&sections::rail, 8, {"140", "122", "64", "41", "73.5", "14"}},
        {&sections::rail, 10, {"174", "145", "65", "49", "94.9", "16.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section->objectName << " row " << c.row);
        SectionCalculator calculator(*c.section, japanese);
        EXPECT_EQ(calculator.select(c.row, "7.85")->dimensions, c.labels);
    }
}

// The flat bars are every width listed for each thickness, in this order.
TEST(Catalogue, FlatBarsAreEachThicknessWithItsWidths)
{
    // The thickness is written as the four characters that open the row, because some have a
    // fraction and some do not; the width is padded by the loop below.
    const struct {
        const char* thickness;
        std::vector<int> widths;
    } sizes[] = {
        {"   3", {9, 12, 13, 16, 19, 22, 25, 32, 38, 44, 50, 65}},
        {" 4.5", {12, 13, 16, 19, 22, 25, 32, 38, 44, 50}},
        {"   6", {9, 12, 13, 16, 19, 22, 25, 32, 38, 44, 50, 65, 75, 90, 100, 125}},
        {"   8", {25, 32, 38, 44, 50, 65, 75, 90, 100, 125}},
        {"   9", {16, 19, 25, 32, 38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250}},
        {"  12", {19, 25, 32, 38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300}},
        {"12.7", {100, 125, 150, 180, 200, 230, 250, 280, 300, 330}},
        {"  16", {25, 32, 38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 330, 350}},
        {"  19", {32, 38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 330, 350}},
        {"  22", {50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 330, 350}},
        {"  25", {50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 330, 350}},
        {"25.4", {100, 125, 150, 180, 200, 230, 250, 280, 300, 330, 350}},
        {"  28", {100, 125, 150, 180, 200, 250, 280, 300}},
        {"  32", {100, 125, 150, 180, 200, 230, 250, 280, 300}},
        {"  36", {100, 125, 150, 180, 200, 230, 250, 280, 300}},
    };
    std::vector<std::string> expected;
    for (const auto& s : sizes) {
        for (int width : s.widths) {
            // Room for three digits and the terminating null. "%3d" turns 9 into "  9", which
            // makes the row "   3  9"; a width above 999 would be cut.
            char field[4];
            std::snprintf(field, sizeof field, "%3d", width);
            expected.push_back(std::string(s.thickness) + field);
        }
    }
    const std::vector<std::string> rows(sections::flatBar.rows.begin(), sections::flatBar.rows.end());
    EXPECT_EQ(rows, expected);
    // The count and the two ends are written down apart from the table, so the same slip made in
    // table and catalogue still shows.
    ASSERT_EQ(rows.size(), 197u);
    EXPECT_EQ(rows.front(), "   3  9");
    EXPECT_EQ(rows.back(), "  36300");
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
}

TEST(Materials, TableInOrderWithDensityTextsAsWritten)
{
    ASSERT_EQ(materials.size(), 20u);
    EXPECT_EQ(materials.front().name, "SS400");
    EXPECT_EQ(materials.back().name, "SUSXM27");
    EXPECT_EQ(materials.back().density, "7.67");
    // The density is kept as text, with its zeros: "8.00", not "8".
    EXPECT_EQ(densityOf("SUS317J1"), "8.00");
    EXPECT_EQ(densityOf("SUS329J1"), "7.80");
    EXPECT_EQ(densityOf("SUS630"), "7.78");
    // The lookup is exact. Lower case or a trailing blank finds nothing, and no default density
    // takes its place.
    EXPECT_EQ(densityOf("sus630"), std::nullopt);
    EXPECT_EQ(densityOf("SUS630 "), std::nullopt);
    for (const Material& m : materials) {
        SCOPED_TRACE(std::string(m.name));
        // Four characters as in "7.67", so a density that lost a trailing zero is caught.
        EXPECT_EQ(m.density.size(), 4u);
        EXPECT_TRUE(isNumberText(m.density, builtInFormat()));
    }
}

} // namespace
