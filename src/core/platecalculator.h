#pragma once
// The procedure of a plate window, free of any toolkit.
//
// The window passes in the texts of one variant (its boxes, its thickness
// and the density box) and shows the texts that come back: the boxes as the
// procedure left them, and the weight or the reason there is none. Nothing
// is kept between calculations; the density is read afresh every time.
//
//   Command1..3 -> calculate(variant, texts) -> box texts, weight text or warning

#include "numbers.h"
#include "plate.h"
#include "warnings.h"

#include <optional>
#include <string>
#include <vector>

namespace tav {

// What the user typed into one variant.
struct PlateTexts {
    std::vector<std::string> boxes; // required boxes, then optional boxes
    std::string thickness;
    std::string density;
};

struct PlateView {
    // The box texts afterwards: an empty optional box (or, read AsZero, one
    // that held no number) reads "0", a hole count shows the whole number it
    // was taken as. Set also when a later step warns.
    std::vector<std::string> boxes;
    std::optional<std::string> weight; // the answer box, when the calculation succeeded
    std::int32_t grams = 0;            // the weight that the text shows, in whole grams
    std::optional<Warning> warning;
    // The input the warning is about: an index into boxes, or boxes.size()
    // for the thickness. Nothing when it concerns the density or the whole outline.
    std::optional<std::size_t> culprit;
};

class PlateCalculator {
public:
    // An empty optional box counts as zero and shows "0"; one that holds
    // text that is no number is refused as a required box is, its text kept.
    PlateCalculator(const PlateDescriptor& plates, NumberFormat userFormat);

    PlateView calculate(std::size_t variant, PlateTexts texts) const;

private:
    const PlateDescriptor& m_plates;
    NumberFormat m_format;
};

} // namespace tav
