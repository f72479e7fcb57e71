/*
 * Turns a price text into an integer with a count of decimals, then multiplies it by grams in 128
 * bits, so no floating point touches an amount. 98.5 becomes 985 with 1 decimal; for 1234 g the
 * product 1215490 over 10000 rounds to 122.
 */
#include "price.h"

#include "core/numbers.h"
#include "text.h"

namespace tav::bill {

std::optional<Price> readPrice(std::string_view text)
{
    text = trimmed(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    // At most 12 + 4 digits, so the loops below cannot overflow 64 bits. Both ".5" and "5." are
    // refused.
    if (whole.empty() || whole.size() > 12 || fraction.size() > 4 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    Price price;
    for (const char c : whole)
        price.scaled = price.scaled * 10 + (c - '0');
    for (const char c : fraction)
        price.scaled = price.scaled * 10 + (c - '0');
    price.decimals = static_cast<int>(fraction.size());
    return price;
}

std::optional<std::int64_t> amountOf(std::int64_t grams, const Price& price)
{
    // Grams below 10^15 times a price below 10^16: within 128 bits.
    __extension__ using Wide = __int128;
    Wide divisor = 1000;
    for (int i = 0; i < price.decimals; ++i)
        divisor *= 10;
    const Wide product = static_cast<Wide>(grams) * price.scaled;
    // Rounding works on the magnitude because integer division truncates toward zero: -500 g at 1
    // yen gives -1.
    const Wide magnitude = product < 0 ? -product : product;
    Wide yen = (magnitude + divisor / 2) / divisor;
    if (yen >= exactGrams) // the same bound as every exact text
        return std::nullopt;
    return static_cast<std::int64_t>(product < 0 ? -yen : yen);
}

} // namespace tav::bill
