// The plate procedure of every window and variant: any box, thickness and
// density texts, typed or a thickness picked from the list, in any user
// format, with an optional box that holds no number read as zero or refused.
// Afterwards the box texts are the inputs, "0" for an empty optional box (or
// one read as zero that held no number), or the whole number a hole count
// was taken as; the warning is that of the first check that fails; a weight
// is shown only with no warning, in whole grams within 32 bits, from the
// dimensions the boxes then show; and calculating again with those texts
// gives the same.
//
// Input: the window, the variant, the user format, whether the thickness is
// picked from the list (and which), then one text per box, the thickness
// text and the density text, each up to a line end.

#include "core/materials.h"
#include "core/platecalculator.h"
#include "fuzz.h"
#include "plates/plates.h"

#include <cmath>
#include <limits>

using namespace tav;
using fuzz::check;

namespace {

struct Expected {
    std::vector<std::string> boxes; // after the optional boxes were rewritten
    std::optional<Warning> warning; // of the checks before reading the numbers
};

// The checks up to the numeric test of the thickness, in their order.
Expected textChecks(const PlateVariant& v, const PlateTexts& texts, const NumberFormat& format,
                    const NumberFormat& thicknessFormat)
{
    const std::size_t required = v.required.size();
    Expected e{texts.boxes, std::nullopt};
    const auto anyRequired = [&](auto failing) {
        for (std::size_t i = 0; i < required; ++i)
            if (failing(texts.boxes[i]))
                return true;
        return false;
    };
    if (anyRequired([](const std::string& t) { return t.empty(); }) || texts.thickness.empty())
        return {texts.boxes, Warning::NoLength};
    if (anyRequired([&](const std::string& t) { return !isNumberText(t, format); }))
        return {texts.boxes, Warning::NotANumber};
    for (std::size_t i = required; i < e.boxes.size(); ++i) {
        if (isNumberText(e.boxes[i], format))
            continue;
        if (!e.boxes[i].empty()) {
            e.warning = Warning::NotANumber;
            return e;
        }
        e.boxes[i] = "0";
    }
    if (!isNumberText(texts.thickness, thicknessFormat))
        e.warning = Warning::NotANumber;
    return e;
}

void checkView(const PlateDescriptor& window, std::size_t variant, const PlateTexts& texts, const PlateView& view,
               const NumberFormat& format)
{
    const PlateVariant& v = window.variants[variant];
    const std::size_t count = v.required.size() + v.optional.size();
    check(view.boxes.size() == count, "one text per box afterwards");
    check(view.weight.has_value() != view.warning.has_value(), "a weight or a warning, never both or neither");

    const bool listed = std::ranges::find(window.thicknesses, texts.thickness) != window.thicknesses.end();
    const NumberFormat& thicknessFormat = listed ? builtInFormat() : format;
    const Expected expected = textChecks(v, texts, format, thicknessFormat);
    if (expected.warning) {
        check(view.warning == expected.warning, "the first failing text check gives its warning");
        check(view.boxes == expected.boxes, "boxes are rewritten only once the required boxes are numbers");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PlateBox& box = i < v.required.size() ? v.required[i] : v.optional[i - v.required.size()];
        if (!box.count) {
            check(view.boxes[i] == expected.boxes[i], "a box keeps its text, or shows 0 for no number", view.boxes[i]);
            continue;
        }
        // A hole count is taken as the nearest whole number in 16 bits.
        const double typed = *readNumber<double>(expected.boxes[i], format);
        const double holes = std::nearbyint(typed);
        const bool fits =
            holes >= std::numeric_limits<std::int16_t>::min() && holes <= std::numeric_limits<std::int16_t>::max();
        if (!fits) {
            check(view.warning == Warning::TooLarge && view.culprit == i && view.boxes[i] == expected.boxes[i],
                  "a hole count beyond 16 bits is refused", expected.boxes[i]);
            return;
        }
        check(view.boxes[i] == std::to_string(static_cast<int>(holes)), "a hole count shows the number it was taken as",
              view.boxes[i]);
    }

    std::vector<double> d;
    for (const std::string& t : view.boxes)
        d.push_back(*readNumber<double>(t, format));
    const double t = *readNumber<double>(texts.thickness, thicknessFormat);
    const std::optional<float> rho = readDensity(texts.density, format);
    if (!rho) {
        check(view.warning == Warning::BadDensity, "a density that is no number is refused", texts.density);
        return;
    }
    const bool negative = std::ranges::any_of(d, [](double x) { return x < 0; }) || t < 0;
    check((view.warning == Warning::Negative) == negative, "a dimension below zero is refused, and only that");
    if (negative) {
        check(view.culprit && (*view.culprit < count ? d[*view.culprit] : t) < 0,
              "the box that is below zero gets the focus");
        return;
    }
    if (v.shapeHolds && !v.shapeHolds(d)) {
        check(view.warning == Warning::CannotCalculate, "an outline that cannot be cut is refused");
        return;
    }
    const double mass = v.mass(d, t, *rho);
    const bool fits = mass >= -2147483648.5 && mass < 2147483647.5;
    if (!fits) {
        check(view.warning == Warning::TooLarge, "a weight beyond 32-bit grams is refused");
        return;
    }
    if (view.warning) {
        check(v.refuseNegativeWeight && view.warning == Warning::CannotCalculate && view.grams == 0 && mass < 0,
              "only a notch that takes more than the plate is refused here");
        return;
    }
    check(std::fabs(view.grams - mass) <= 0.5, "the grams are the mass rule's, rounded");
    check(!v.refuseNegativeWeight || view.grams >= 0, "a notched gusset never weighs less than nothing");
    check(*view.weight == doubleText(view.grams / 1000.0, format), "the weight shows its grams in kg", *view.weight);
    check(fuzz::showsNoInfinity(*view.weight) && isNumberText(*view.weight, format), "the weight is a number",
          *view.weight);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const PlateDescriptor& window = *plates::all[input.pick(plates::all.size())];
    const std::size_t variant = input.pick(window.variants.size());
    const NumberFormat& format = fuzz::userFormats()[input.pick(fuzz::userFormats().size())];
    const bool picked = input.pick(2) == 0;
    const std::string_view listed = window.thicknesses[input.pick(window.thicknesses.size())];

    const PlateVariant& v = window.variants[variant];
    PlateTexts texts;
    for (std::size_t i = 0; i < v.required.size() + v.optional.size(); ++i)
        texts.boxes.emplace_back(input.text());
    texts.thickness = picked ? std::string(listed) : std::string(input.text());
    texts.density = input.text();

    const PlateCalculator calculator(window, format);
    const PlateView view = calculator.calculate(variant, texts);
    checkView(window, variant, texts, view, format);

    // The boxes afterwards are what was calculated with: the same again.
    PlateTexts again = texts;
    again.boxes = view.boxes;
    const PlateView second = calculator.calculate(variant, again);
    check(second.boxes == view.boxes && second.weight == view.weight && second.warning == view.warning,
          "calculating again with the texts shown gives the same");
    return 0;
}
