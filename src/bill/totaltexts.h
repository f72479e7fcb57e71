#pragma once
// The texts of a bill's total as a window shows them: the weight in kg and
// in t, exactly from its whole grams, the amount in whole yen, or the
// message that the total is too large to write exactly.

#include "totals.h"

#include <cstdint>
#include <string>

namespace tav::bill {

struct TotalTexts {
    std::string kg;
    std::string tonnes;
    std::string yen; // empty when no line of the total has a price
    std::string error;
};

TotalTexts totalTexts(const Totals::Material& total);

} // namespace tav::bill
