#include "sectioncalculator.h"

#include "materials.h"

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

std::optional<SelectionView> SectionCalculator::select(std::size_t row, std::string_view densityText)
{
    if (row >= m_section.rows.size())
        return std::nullopt;
    const std::string_view text = m_section.rows[row];
    const NumberFormat& builtIn = builtInFormat();

    SelectionView view;
    view.selected = listCaption(row);
    std::vector<float> values;
    for (const Dimension& d : m_section.dimensions) {
        const std::string_view label = cut(text, d.field);
        view.dimensions.emplace_back(label);
        // Every catalogue field is a number; the catalogue tests hold it so.
        values.push_back(readNumber<float>(label, builtIn).value_or(0.0f));
    }

    if (m_section.areaFormula) {
        const double mm2 = m_section.areaFormula(values);
        m_area = toSingle(mm2 / 100);
        const auto tenths = roundHalfEven(mm2 * 10);
        view.area = singleText(toSingle(tenths.value_or(0) / 1000.0), m_format);
    } else {
        m_area = readNumber<float>(cut(text, m_section.areaField), builtIn).value_or(0.0f);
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
    const std::optional<float> density = readDensity(densityText, m_format);

    m_unitMass = 0;
    m_unitMassProblem.reset();
    // No weight may come from a stale density: the unit mass stays 0 until
    // the box holds a usable number again, and calculating says why.
    const auto unusable = [this](Warning warning) {
        if (m_area != 0)
            m_unitMassProblem = warning;
        return UnitMass{"0", warning};
    };
    if (!density)
        return unusable(Warning::BadDensity);

    const double d = *density;
    const double a = m_area;
    const auto gramsPerMetre = roundHalfEven(d * a * 100);
    if (!gramsPerMetre)
        return unusable(Warning::TooLarge);
    m_unitMass = toSingle(d * a / 10);
    return {singleText(toSingle(*gramsPerMetre / 1000.0), m_format), std::nullopt};
}

WeightView SectionCalculator::calculate(std::string_view lengthText) const
{
    if (m_unitMass == 0)
        return {std::nullopt, m_unitMassProblem.value_or(Warning::NoSection)};
    if (lengthText.empty())
        return {std::nullopt, Warning::NoLength};
    const auto length = readNumber<double>(lengthText, m_format);
    if (!length)
        return {std::nullopt, Warning::NotANumber};
    const auto grams = roundHalfEven(static_cast<double>(m_unitMass) * *length);
    if (!grams)
        return {std::nullopt, Warning::TooLarge};
    return {doubleText(*grams / 1000.0, m_format), std::nullopt};
}

void SectionCalculator::leave()
{
    m_unitMass = 0;
    m_unitMassProblem.reset();
}

} // namespace tav
