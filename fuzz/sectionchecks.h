#pragma once
// What must hold after each step of a section window's procedure, whatever
// the catalogue, the row and the texts: shown figures are numbers and never
// an infinity; the unit mass comes from a usable density or is 0 with the
// reason; a weight is shown only when its grams fit 32 bits, lie within half
// a gram of unit mass times length and have the sign of that product, and
// otherwise the first failing check of the calculation gives its warning.

#include "core/materials.h"
#include "core/sectioncalculator.h"
#include "fuzz.h"

#include <cmath>
#include <limits>

namespace tav::fuzz {

inline void checkNumberText(std::string_view text, const NumberFormat& format, const char* invariant)
{
    check(showsNoInfinity(text) && isNumberText(text, format), invariant, text);
}

inline void checkSelection(const SectionCalculator& calculator, std::size_t row, std::string_view density,
                           const std::optional<SelectionView>& view, const NumberFormat& format)
{
    const SectionDescriptor& section = calculator.section();
    check(view.has_value() == (row < section.rows.size()), "a row is selected exactly when the list has it");
    if (!view)
        return;
    check(view->dimensions.size() == section.dimensions.size(), "one text per dimension label");
    for (std::size_t i = 0; i < view->dimensions.size(); ++i) {
        const bool asWritten = section.dimensions[i].shown == Shown::AsWritten;
        checkNumberText(view->dimensions[i], asWritten ? builtInFormat() : format, "a dimension label shows a number");
    }
    checkNumberText(view->area, format, "the area label shows a number");
    checkNumberText(view->unitMass, format, "the unit mass label shows a number");
    check(calculator.area() > 0 && std::isfinite(calculator.area()), "every section has an area");

    const std::optional<float> typed =
        section.fixedDensity != 0 ? std::optional<float>(0) : readDensity(density, format);
    if (!typed) {
        check(view->warning == Warning::BadDensity && calculator.unitMass() == 0 && view->unitMass == "0",
              "a density that is no number gives no unit mass and its warning", density);
        return;
    }
    if (view->warning) {
        check(view->warning == Warning::TooLarge && calculator.unitMass() == 0 && view->unitMass == "0",
              "a density too large gives no unit mass and its warning", density);
        return;
    }
    const double d = section.fixedDensity != 0 ? section.fixedDensity : *typed;
    check(calculator.unitMass() == toSingle(d * calculator.area() / 10), "the unit mass is density x area / 10",
          density);
    // The label shows the unit mass rounded to its last decimal.
    const double shown = *readNumber<double>(view->unitMass, format);
    const double decimal = std::pow(10.0, -std::clamp(section.unitMassDecimals, 1, 3));
    check(std::fabs(shown - calculator.unitMass()) <= decimal / 2 + std::fabs(shown) * 1e-6,
          "the unit mass label shows the unit mass to its last decimal", view->unitMass);
}

inline void checkWeight(const SectionCalculator& calculator, std::string_view length, const WeightView& view,
                        const NumberFormat& format)
{
    const double unitMass = calculator.unitMass();
    if (unitMass == 0) {
        check(!view.weight && (view.warning == Warning::NoSection || view.warning == Warning::BadDensity ||
                               view.warning == Warning::TooLarge || view.warning == Warning::NoData),
              "no weight without a unit mass");
        return;
    }
    if (length.empty()) {
        check(!view.weight && view.warning == Warning::NoLength, "an empty length asks for a number");
        return;
    }
    const std::optional<double> l = readNumber<double>(length, format);
    if (!l) {
        check(!view.weight && view.warning == Warning::NotANumber, "a length that is no number is refused", length);
        return;
    }
    const double product = unitMass * *l;
    // Halves go to the even neighbour: -2147483648.5 still rounds into 32 bits.
    const bool fits = product >= -2147483648.5 && product < 2147483647.5;
    if (!fits) {
        check(!view.weight && view.warning == Warning::TooLarge, "a weight beyond 32-bit grams is refused", length);
        return;
    }
    check(view.weight && !view.warning, "a weight within 32-bit grams is shown", length);
    check(std::fabs(view.grams - product) <= 0.5, "the grams are unit mass x length, rounded", length);
    check(view.grams == 0 || (view.grams > 0) == (product > 0), "the weight has the sign of unit mass x length",
          length);
    check(*view.weight == gramsAsKg(view.grams, format), "the weight shows its grams in kg", *view.weight);
    checkNumberText(*view.weight, format, "the weight is a number");
}

} // namespace tav::fuzz
