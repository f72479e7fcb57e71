/*
 * Takes a catalogue row through to a weight. select turns the row into labels and values, show
 * finds the area, and updateUnitMass combines it with the density; calculate then multiplies the
 * stored unit mass by a length. m_area outlives a change of density, so chooseMaterial can redo
 * the unit mass without a new selection. A unit mass of 0 means that no weight can be given, and
 * m_unitMassProblem holds the reason if a section is there.
 */
#include "sectioncalculator.h"

#include "materials.h"

#include <algorithm>

namespace tav {

SectionCalculator::SectionCalculator(const SectionDescriptor& section, NumberFormat userFormat)
    : m_section(section), m_format(std::move(userFormat))
{
}

std::string SectionCalculator::listCaption(std::size_t row) const
{
    const std::string_view text = m_section.rows[row];
    std::string caption;
    for (const CaptionPiece& p : m_section.listCaption)
        caption += p.text.empty() ? cut(text, p.field) : p.text;
    return caption;
}

std::vector<std::string> SectionCalculator::listCaptions() const
{
    std::vector<std::string> captions;
    captions.reserve(m_section.rows.size());
    for (std::size_t i = 0; i < m_section.rows.size(); ++i)
        captions.push_back(listCaption(i));
    return captions;
}

SectionCalculator::Label SectionCalculator::label(std::string_view row, const Dimension& d) const
{
    const std::string_view field = cut(row, d.field);
    const NumberFormat& builtIn = builtInFormat();
    // Every catalogue field is a number; the catalogue tests hold it so.
    switch (d.shown) {
    case Shown::AsWritten:
        return {std::string(field), readNumber<float>(field, builtIn).value_or(0.0f)};
    case Shown::Single: {
        // Divides as Double and rounds to Single once: a field of 1234 with divisor 100 shows
        // "12.34". The value returned is the same Single that the text is made from.
        const float value = toSingle(readNumber<float>(field, builtIn).value_or(0.0f) / double(d.divisor));
        return {singleText(value, m_format), value};
    }
    case Shown::Double: {
        const double value = readNumber<double>(field, builtIn).value_or(0.0) / d.divisor;
        return {doubleText(value, m_format), toSingle(value)};
    }
    }
    return {};
}

std::optional<SelectionView> SectionCalculator::select(std::size_t row, std::string_view densityText)
{
    if (row >= m_section.rows.size())
        return std::nullopt;
    std::vector<std::string> labels;
    std::vector<float> values;
    for (const Dimension& d : m_section.dimensions) {
        Label shown = label(m_section.rows[row], d);
        labels.push_back(std::move(shown.text));
        values.push_back(shown.value);
    }
    return show(row, std::move(labels), values, densityText);
}

SelectionView SectionCalculator::show(std::size_t row, std::vector<std::string> labels, std::span<const float> values,
                                      std::string_view densityText)
{
    SelectionView view;
    view.selected = listCaption(row);
    view.dimensions = std::move(labels);

    if (m_section.areaFormula) {
        const double mm2 = m_section.areaFormula(values);
        m_area = toSingle(mm2 / 100);
        // The label shows cm² rounded to three decimals, while m_area keeps the finer figure for
        // the mass. 1234.56 mm² gives 12346 tenths and the text "12.346", but an m_area of
        // 12.3456.
        const auto tenths = roundHalfEven(mm2 * 10);
        view.area = singleText(toSingle(tenths.value_or(0) / 1000.0), m_format);
    } else {
        const std::string_view field = cut(m_section.rows[row], m_section.areaField);
        m_area = toSingle(readNumber<float>(field, builtInFormat()).value_or(0.0f) / double(m_section.areaDivisor));
        view.area = singleText(m_area, m_format);
    }

    UnitMass unitMass = updateUnitMass(densityText);
    view.unitMass = std::move(unitMass.text);
    view.warning = unitMass.warning;
    return view;
}

MaterialView SectionCalculator::chooseMaterial(std::string_view materialText, std::string_view densityText)
{
    MaterialView view;
    // A material with a listed density overrides the text in the box; for any other the user's
    // text is used.
    if (const auto density = densityOf(materialText)) {
        view.density = std::string(*density);
        densityText = *density;
    }
    UnitMass unitMass = updateUnitMass(densityText);
    view.unitMass = std::move(unitMass.text);
    view.warning = unitMass.warning;
    return view;
}

SectionCalculator::UnitMass SectionCalculator::updateUnitMass(std::string_view densityText)
{
    m_unitMass = 0;
    m_unitMassProblem.reset();
    // No weight may come from a stale density: the unit mass stays 0 until
    // the box holds a usable number again, and calculating says why.
    const auto unusable = [this](Warning warning) {
        // With no section selected the area is 0 and calculate should ask for a section, so the
        // density problem is not stored.
        if (m_area != 0)
            m_unitMassProblem = warning;
        return UnitMass{"0", warning};
    };

    double d = m_section.fixedDensity;
    if (d == 0) {
        const std::optional<float> density = readDensity(densityText, m_format);
        if (!density)
            return unusable(Warning::BadDensity);
        d = *density;
    }

    // d × a / 10 is the kg/m; d × a × 10^(decimals − 1) counts it in units of
    // the last decimal that LabelShitsu shows (grams per metre for three).
    constexpr double powersOfTen[] = {1, 10, 100, 1000};
    // The clamp keeps both indexes, decimals - 1 and decimals, inside the table. For density 7.85,
    // area 12.3456 and three decimals, 96.91296 * 100 rounds to 9691 units, shown as "9.691".
    const int decimals = std::clamp(m_section.unitMassDecimals, 1, 3);
    const double a = m_area;
    const auto units = roundHalfEven(d * a * powersOfTen[decimals - 1]);
    if (!units)
        return unusable(Warning::TooLarge);
    // Stored without the label's rounding, 9.691296 in that example, so the weight does not
    // inherit the rounding error of the display.
    m_unitMass = toSingle(d * a / 10);
    return {singleText(toSingle(*units / powersOfTen[decimals]), m_format), std::nullopt};
}

WeightView SectionCalculator::calculate(std::string_view lengthText) const
{
    if (m_unitMass == 0)
        return {std::nullopt, m_unitMassProblem.value_or(Warning::NoSection)};
    // An empty text gets its own warning; a text of blanks goes on to readNumber and is reported
    // as not a number.
    if (lengthText.empty())
        return {std::nullopt, Warning::NoLength};
    const auto length = readNumber<double>(lengthText, m_format);
    if (!length)
        return {std::nullopt, Warning::NotANumber};
    // kg/m equals g/mm, so a length in mm gives grams with no factor: 9.691296 * 2500 rounds to
    // 24228, shown as "24.228". A length that reads as an infinity ends as TooLarge.
    const auto grams = roundHalfEven(static_cast<double>(m_unitMass) * *length);
    if (!grams)
        return {std::nullopt, Warning::TooLarge};
    return {gramsAsKg(*grams, m_format), std::nullopt, *grams};
}

void SectionCalculator::leave()
{
    // m_area is left alone, so a later chooseMaterial can bring the unit mass of the same section
    // back.
    m_unitMass = 0;
    m_unitMassProblem.reset();
}

} // namespace tav
