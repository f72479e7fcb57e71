#pragma once
// Prices in yen per kilogram and the amounts of lines, exactly: a price is a
// decimal text read digit for digit, and an amount is the weight in grams
// times the price / 1000, rounded to the whole yen with halves away from
// zero (四捨五入).

#include <cstdint>
#include <optional>
#include <string_view>

namespace tav::bill {

struct Price {
    std::int64_t scaled = 0; // yen per kg times 10^decimals
    int decimals = 0;
};

// "120", " 98.5 ", "0.125": up to 12 digits before the point and 4 after; no
// sign, no exponent, no grouping.
std::optional<Price> readPrice(std::string_view text);

// Nothing when the amount has no exact yen text (10^15 yen or more).
std::optional<std::int64_t> amountOf(std::int64_t grams, const Price& price);

} // namespace tav::bill
