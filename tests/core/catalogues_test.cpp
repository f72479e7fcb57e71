// The catalogues are the product's data: every row is checked for its width
// and for fields that hold nothing but a right-aligned number, so that a
// missing or extra blank cannot silently shift a field.

#include "core/materials.h"
#include "core/sectioncalculator.h"
#include "sections/catalogues.h"

#include <gtest/gtest.h>

#include <regex>

using namespace tav;

namespace {

const NumberFormat japanese{".", ","};

struct CatalogueCase {
    const SectionDescriptor* section;
    std::size_t count;
    const char* first;
    const char* last;
};

const CatalogueCase catalogues[] = {
    {&sections::angle, 31, "L 20x 20x 3", "L200x200x25"},
    {&sections::channel, 16, "C 75x 40x   5", "C380x100x  13"},
    {&sections::hBeam, 93, "H100x 50x  4/  6", "H912x302x 18/ 34"},
};

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

void expectNumberField(std::string_view row, Field field)
{
    static const std::regex rightAligned(R"( *[0-9]+(\.[0-9]+)?)");
    const std::string text(cut(row, field));
    SCOPED_TRACE(testing::Message() << "field at " << field.position << ": '" << text << "'");
    EXPECT_EQ(text.size(), static_cast<std::size_t>(field.length));
    EXPECT_TRUE(std::regex_match(text, rightAligned));
    EXPECT_TRUE(readNumber<float>(text, builtInFormat()).has_value());
}

TEST_P(Catalogue, RowsHaveTheirWidthAndNumericFields)
{
    const SectionDescriptor& s = *GetParam().section;
    for (std::string_view row : s.rows) {
        SCOPED_TRACE(std::string(row));
        ASSERT_EQ(row.size(), s.rowWidth);
        for (const Dimension& d : s.dimensions)
            expectNumberField(row, d.field);
        if (!s.areaFormula)
            expectNumberField(row, s.areaField);
    }
}

TEST_P(Catalogue, ListHoldsEveryRowInOrder)
{
    const CatalogueCase& c = GetParam();
    const auto captions = SectionCalculator(*c.section, japanese).listCaptions();
    ASSERT_EQ(captions.size(), c.count);
    EXPECT_EQ(captions.front(), c.first);
    EXPECT_EQ(captions.back(), c.last);
}

TEST_P(Catalogue, EveryRowSelectsWithoutWarning)
{
    SectionCalculator calculator(*GetParam().section, japanese);
    for (std::size_t i = 0; i < GetParam().count; ++i) {
        const auto view = calculator.select(i, "7.85");
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->warning) << view->selected;
        EXPECT_GT(calculator.unitMass(), 0) << view->selected;
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, Catalogue, testing::ValuesIn(catalogues),
                         [](const auto& info) { return std::string(info.param.section->objectName); });

// Figures worked out by hand from the catalogue rows.
struct Figure {
    const SectionDescriptor* section;
    std::size_t row;
    const char* density;
    const char* caption;
    const char* area;
    const char* unitMass;
    const char* length; // nullptr: no weight checked
    const char* weight;
};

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
};

TEST(Catalogue, WorkedFigures)
{
    for (const Figure& f : figures) {
        SCOPED_TRACE(testing::Message() << f.section->objectName << " row " << f.row);
        SectionCalculator calculator(*f.section, japanese);
        const auto view = calculator.select(f.row, f.density);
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
        if (f.length) {
            EXPECT_EQ(calculator.calculate(f.length).weight, f.weight);
        }
    }
}

TEST(Catalogue, LabelsKeepTheBlanksOfTheirFields)
{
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section->objectName << " row " << c.row);
        SectionCalculator calculator(*c.section, japanese);
        EXPECT_EQ(calculator.select(c.row, "7.85")->dimensions, c.labels);
    }
}

TEST(Materials, TableInOrderWithDensityTextsAsWritten)
{
    ASSERT_EQ(materials.size(), 20u);
    EXPECT_EQ(materials.front().name, "SS400");
    EXPECT_EQ(materials.back().name, "SUSXM27");
    EXPECT_EQ(materials.back().density, "7.67");
    EXPECT_EQ(densityOf("SUS317J1"), "8.00");
    EXPECT_EQ(densityOf("SUS329J1"), "7.80");
    EXPECT_EQ(densityOf("SUS630"), "7.78");
    EXPECT_EQ(densityOf("sus630"), std::nullopt);
    EXPECT_EQ(densityOf("SUS630 "), std::nullopt);
    for (const Material& m : materials) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_EQ(m.density.size(), 4u);
        EXPECT_TRUE(isNumberText(m.density, builtInFormat()));
    }
}

} // namespace
