#include "platecalculator.h"

#include "materials.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tav {

PlateCalculator::PlateCalculator(const PlateDescriptor& plates, NumberFormat userFormat)
    : m_plates(plates), m_format(std::move(userFormat))
{
}

// The steps run in a fixed order and the first that fails ends the
// calculation; what earlier steps wrote into the boxes stays written.
PlateView PlateCalculator::calculate(std::size_t variant, PlateTexts texts) const
{
    const PlateVariant& v = m_plates.variants.at(variant);
    const std::size_t required = v.required.size();
    const std::size_t count = required + v.optional.size();
    texts.boxes.resize(count);
    const std::size_t thickness = count; // the culprit index of the thickness

    PlateView view;
    const auto fail = [&](Warning warning, std::optional<std::size_t> culprit = std::nullopt) {
        view.boxes = std::move(texts.boxes);
        view.warning = warning;
        view.culprit = culprit;
        return view;
    };
    const auto box = [&](std::size_t i) -> const PlateBox& {
        return i < required ? v.required[i] : v.optional[i - required];
    };

    // A listed thickness is a built-in text ("1.2") whatever the locale; a
    // typed one is in the user's form.
    const bool listed = std::ranges::find(m_plates.thicknesses, texts.thickness) != m_plates.thicknesses.end();
    const NumberFormat& thicknessFormat = listed ? builtInFormat() : m_format;

    // Emptiness first: a text of blanks is not empty, it fails the numeric test.
    for (std::size_t i = 0; i < required; ++i)
        if (texts.boxes[i].empty())
            return fail(Warning::NoLength, i);
    if (texts.thickness.empty())
        return fail(Warning::NoLength, thickness);
    for (std::size_t i = 0; i < required; ++i)
        if (!isNumberText(texts.boxes[i], m_format))
            return fail(Warning::NotANumber, i);
    // An optional feature left out is absent; one typed as no number is a
    // typo to be shown, never a feature quietly left out.
    for (std::size_t i = required; i < count; ++i) {
        if (isNumberText(texts.boxes[i], m_format))
            continue;
        if (!texts.boxes[i].empty())
            return fail(Warning::NotANumber, i);
        texts.boxes[i] = std::string("0");
    }
    if (!isNumberText(texts.thickness, thicknessFormat))
        return fail(Warning::NotANumber, thickness);

    std::vector<double> d(count);
    for (std::size_t i = 0; i < count; ++i) {
        d[i] = readNumber<double>(texts.boxes[i], m_format).value_or(0);
        if (!box(i).count)
            continue;
        // A hole count is a signed 16-bit whole number, halves to the even
        // neighbour; the box then shows the number that was used.
        const auto holes = roundHalfEven(d[i]);
        if (!holes || *holes < std::numeric_limits<std::int16_t>::min() ||
            *holes > std::numeric_limits<std::int16_t>::max())
            return fail(Warning::TooLarge, i);
        d[i] = *holes;
        texts.boxes[i] = std::to_string(*holes);
    }
    const double t = readNumber<double>(texts.thickness, thicknessFormat).value_or(0);
    const std::optional<float> density = readDensity(texts.density, m_format);
    if (!density)
        return fail(Warning::BadDensity);

    // The density may be negative; no dimension may.
    for (std::size_t i = 0; i < count; ++i)
        if (d[i] < 0)
            return fail(Warning::Negative, i);
    if (t < 0)
        return fail(Warning::Negative, thickness);
    if (v.shapeHolds && !v.shapeHolds(d))
        return fail(Warning::CannotCalculate);

    // A square beyond the Double range or a weight beyond the 32-bit gram
    // count has no whole number of grams.
    const auto grams = roundHalfEven(v.mass(d, t, *density));
    if (!grams)
        return fail(Warning::TooLarge);
    if (v.refuseNegativeWeight && *grams < 0)
        return fail(Warning::CannotCalculate);

    view.boxes = std::move(texts.boxes);
    view.weight = doubleText(*grams / 1000.0, m_format);
    view.grams = *grams;
    return view;
}

} // namespace tav
