// The number writers: the text of any finite Single or Double reads back,
// through readNumber, to a number that shows the same text and lies within
// the last digit shown; it has no more digits than the window shows, never
// an infinity or a NaN. A weight in whole grams reads back to exactly those
// grams, and roundHalfEven is the nearest integer, halves to the even one.
//
// Input: a user format, then the bits of a Single, a Double and a gram count.

#include "fuzz.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

using namespace tav;
using fuzz::check;

namespace {

template <typename T> T bits(fuzz::Input& input)
{
    unsigned char bytes[sizeof(T)];
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(input.pick(256));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The significant digits of a number text: no sign, no exponent, no
// separators, no leading zeros.
std::size_t significantDigits(std::string_view text)
{
    std::string digits;
    for (char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.size() - first;
}

void checkWritten(std::string_view text, const NumberFormat& format, std::size_t digits)
{
    check(!text.empty() && fuzz::showsNoInfinity(text), "a finite value has a finite text", text);
    check(significantDigits(text) <= digits, "no more significant digits than the window shows", text);
    check(!text.starts_with(format.decimal) && !text.starts_with("-" + format.decimal),
          "a value below 1 has a 0 before the decimal separator", text);
    const std::size_t point = text.find(format.decimal);
    const std::size_t exponent = text.find('E');
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(0, exponent);
        check(fraction.back() != '0' && !fraction.ends_with(format.decimal), "no trailing zeros in the fraction", text);
    }
}

template <typename T>
void checkRoundTrip(T x, const NumberFormat& format, std::size_t digits, std::string (*write)(T, const NumberFormat&))
{
    if (!std::isfinite(x))
        return;
    const std::string text = write(x, format);
    checkWritten(text, format, digits);
    const std::optional<T> back = readNumber<T>(text, format);
    check(back.has_value(), "the text of a value is a number text", text);
    // At the very edge of the range the rounded text names a number beyond
    // the largest value, which reads as an infinity like any such text.
    if (std::isinf(*back)) {
        check(std::fabs(x) > std::numeric_limits<T>::max() / (1 + 5 * std::pow(10.0, -double(digits))),
              "only a text beyond the largest value reads back as an infinity", text);
        return;
    }
    check(write(*back, format) == text, "the number read back shows the same text", text);
    // Within the last digit shown: half a unit of it from the text, and the
    // value read is no farther from the text than x.
    const long double unit =
        x == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs((long double)x))) + 1 - digits);
    check(std::fabs((long double)*back - x) <= unit + std::numeric_limits<T>::denorm_min(),
          "the number read back lies within the last digit shown", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const NumberFormat& format = fuzz::userFormats()[input.pick(fuzz::userFormats().size())];
    const auto single = bits<float>(input);
    const auto dbl = bits<double>(input);
    const auto grams = bits<std::int64_t>(input);

    checkRoundTrip<float>(single, format, 7, singleText);
    checkRoundTrip<double>(dbl, format, 15, doubleText);

    // Whole grams as kg: the text of grams / 1000 as a Double, which for a
    // 32-bit count reads back to exactly that Double and those grams.
    const std::string kg = gramsAsKg(grams, format);
    check(kg == doubleText(static_cast<double>(grams) / 1000.0, format), "gramsAsKg(g) is doubleText(g / 1000)", kg);
    if (grams >= std::numeric_limits<std::int32_t>::min() && grams <= std::numeric_limits<std::int32_t>::max()) {
        const std::optional<double> back = readNumber<double>(kg, format);
        check(back == static_cast<double>(grams) / 1000.0, "a weight reads back to its grams / 1000", kg);
        check(roundHalfEven(*back * 1000) == grams, "a weight read back rounds to its grams", kg);
    }

    // roundHalfEven against the floating-point unit's own rounding, which
    // takes halves to the even neighbour.
    if (std::isfinite(dbl)) {
        const double nearest = std::nearbyint(dbl);
        const bool fits =
            nearest >= std::numeric_limits<std::int32_t>::min() && nearest <= std::numeric_limits<std::int32_t>::max();
        const std::optional<std::int32_t> rounded = roundHalfEven(dbl);
        check(rounded.has_value() == fits, "roundHalfEven refuses exactly what leaves 32 bits");
        check(!rounded || *rounded == nearest, "roundHalfEven is the nearest integer, halves to the even one");
    } else {
        check(!roundHalfEven(dbl), "roundHalfEven refuses what is not finite");
    }
    return 0;
}
