#include "numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tav {

float toSingle(double x)
{
    constexpr double maxSingle = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // C++ leaves the conversion of a finite double outside the float range undefined, so the
    // infinity is chosen by hand. Infinities and NaN skip this branch.
    if (std::isfinite(x) && std::fabs(x) > maxSingle)
        return x > 0 ? infinity : -infinity;
    return static_cast<float>(x);
}

namespace {

// %.*g without trailing zeros, with the user's decimal separator.
std::string significantText(double x, int digits, const NumberFormat& format)
{
    if (x == 0)
        return "0";
    std::array<char, 64> buffer{};
    // With 7 digits, 1234567 stays plain, while 12345678 becomes 1.234568e+07 and is returned as
    // 1.234568E+07.
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, digits);
    if (ec != std::errc{})
        return {};
    std::string out;
    for (const char* p = buffer.data(); p != end; ++p) {
        if (*p == '.')
            out += format.decimal;
        else if (*p == 'e')
            out += 'E';
        else
            out += *p;
    }
    return out;
}

// What an input method types in full-width mode reads as its ASCII form:
// the full-width forms U+FF01 to U+FF5E (digits, signs, point, comma, the
// exponent letter) and the ideographic space U+3000 as a blank. Every other
// byte stays as it is, so the locale's own separators still match.
std::string foldWidth(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        // The folded characters are three-byte UTF-8 sequences. The size test stops a sequence cut
        // off at the end from being read past; its bytes are copied unchanged. A full-width zero,
        // EF BC 90, gives 0x90 - 0x60 = 0x30.
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x81 &&
            byte(i + 2) <= 0xBF) {
            out += static_cast<char>(byte(i + 2) - 0x60); // U+FF01..U+FF3F
            i += 2;
        } else if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBD && byte(i + 2) >= 0x80 &&
                   byte(i + 2) <= 0x9E) {
            out += static_cast<char>(byte(i + 2) - 0x20); // U+FF40..U+FF5E
            i += 2;
        } else if (i + 2 < text.size() && byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
            out += ' ';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The parts of a number text, checked against the grammar.
struct Parsed {
    bool negative = false;
    // Digits only, without separators. Either string may be empty, as in ".5" or "5.", but parse
    // refuses a text that leaves both empty.
    std::string integerDigits;
    std::string fractionDigits;
    long exponent = 0;
};

std::optional<Parsed> parse(std::string_view text, const NumberFormat& format)
{
    // Plain ASCII has nothing to fold.
    std::string folded;
    std::string_view s = text;
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        folded = foldWidth(text);
        s = folded;
    }
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);

    Parsed p;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        p.negative = s[i++] == '-';

    // An empty token never matches, so a format without a group separator accepts no grouping.
    // substr needs i to stay within s.size().
    const auto at = [&](std::string_view token) { return !token.empty() && s.substr(i, token.size()) == token; };

    // Integer part; thousands groups must be whole: 1,000 or 12,345,678.
    int groupLength = 0;
    bool grouped = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            p.integerDigits += s[i++];
            ++groupLength;
        } else if (at(format.group) && !at(format.decimal)) {
            // The first group may have one to three digits, later ones exactly three: "1234,567"
            // fails with four digits in front, "1,00,000" with two in the middle.
            if (groupLength == 0 || (grouped ? groupLength != 3 : groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
            i += format.group.size();
        } else {
            break;
        }
    }
    // No separator follows the last group to trigger the check above, so "1,00" and "1," are
    // caught here.
    if (grouped && groupLength != 3)
        return std::nullopt;

    if (at(format.decimal)) {
        i += format.decimal.size();
        while (i < s.size() && isDigit(s[i]))
            p.fractionDigits += s[i++];
    }
    if (p.integerDigits.empty() && p.fractionDigits.empty())
        return std::nullopt;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        if (i >= s.size() || !isDigit(s[i]))
            return std::nullopt;
        // Saturate: any exponent beyond this is out of every range anyway.
        constexpr long limit = 100000;
        while (i < s.size() && isDigit(s[i])) {
            // Capping after each digit also bounds the product: at most 100000 * 10 + 9, which
            // fits a 32-bit long.
            p.exponent = std::min(limit, p.exponent * 10 + (s[i] - '0'));
            ++i;
        }
        if (negativeExponent)
            p.exponent = -p.exponent;
    }
    if (i != s.size())
        return std::nullopt;
    return p;
}

std::optional<double> toDouble(const Parsed& p)
{
    std::string canonical;
    if (p.negative)
        canonical += '-';
    canonical += p.integerDigits.empty() ? "0" : p.integerDigits;
    if (!p.fractionDigits.empty())
        canonical += '.' + p.fractionDigits;
    canonical += 'e' + std::to_string(p.exponent);

    double value = 0;
    const auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // from_chars leaves value unchanged here and does not tell which end of the range was passed.
    if (ec == std::errc::result_out_of_range) {
        // Decide overflow or underflow from the position of the first
        // significant digit.
        const auto firstIntegerDigit = p.integerDigits.find_first_not_of('0');
        long magnitude = 0;
        if (firstIntegerDigit != std::string::npos) {
            magnitude = static_cast<long>(p.integerDigits.size() - firstIntegerDigit) - 1;
        } else {
            const auto firstFractionDigit = p.fractionDigits.find_first_not_of('0');
            if (firstFractionDigit == std::string::npos)
                return p.negative ? -0.0 : 0.0;
            magnitude = -static_cast<long>(firstFractionDigit) - 1;
        }
        // magnitude is the power of ten of the first significant digit: 2 for "0123", -3 for
        // "0.001". So 1e400 sums to 400 and becomes an infinity, while 0.001e-400 sums to -403 and
        // becomes zero.
        const double huge = magnitude + p.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return p.negative ? -huge : huge;
    }
    if (ec != std::errc{} || end != canonical.data() + canonical.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string singleText(float x, const NumberFormat& format)
{
    return significantText(x, 7, format);
}

std::string doubleText(double x, const NumberFormat& format)
{
    return significantText(x, 15, format);
}

namespace {

// value / 10^digits exactly, without trailing zeros.
std::string scaledText(std::int64_t value, int digits, const NumberFormat& format)
{
    if (value == 0)
        return "0";
    std::uint64_t unit = 1;
    for (int i = 0; i < digits; ++i)
        unit *= 10;
    std::string out;
    if (value < 0)
        out += '-';
    // Negating as unsigned also works for the smallest int64 value, whose magnitude does not fit
    // in int64.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    out += std::to_string(magnitude / unit);
    std::uint64_t fraction = magnitude % unit;
    if (fraction != 0) {
        // Each zero dropped takes a decimal place with it; places that tail does not fill become
        // leading zeros. 1050 with three digits leaves fraction 50, then 5 with two places, giving
        // "1.05".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        std::string tail = std::to_string(fraction);
        out += format.decimal;
        out.append(static_cast<std::size_t>(digits) - tail.size(), '0');
        out += tail;
    }
    return out;
}

} // namespace

std::string gramsAsKg(std::int64_t grams, const NumberFormat& format)
{
    // Up to 15 digits the decimal text of the whole grams is the text of
    // grams / 1000 with 15 significant digits; beyond, the general rule.
    if (grams <= -exactGrams || grams >= exactGrams)
        return doubleText(static_cast<double>(grams) / 1000.0, format);
    return scaledText(grams, 3, format);
}

std::string gramsAsTonnes(std::int64_t grams, const NumberFormat& format)
{
    return scaledText(grams, 6, format);
}

template <> std::optional<double> readNumber<double>(std::string_view text, const NumberFormat& format)
{
    const auto parsed = parse(text, format);
    if (!parsed)
        return std::nullopt;
    return toDouble(*parsed);
}

template <> std::optional<float> readNumber<float>(std::string_view text, const NumberFormat& format)
{
    const auto value = readNumber<double>(text, format);
    if (!value)
        return std::nullopt;
    return toSingle(*value);
}

bool isNumberText(std::string_view text, const NumberFormat& format)
{
    return parse(text, format).has_value();
}

std::optional<std::int32_t> roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    // Starting from the floor treats negative numbers alike: 2.5 stays at 2, 3.5 goes from 3 to 4,
    // and -2.5 goes from the odd -3 to -2.
    double r = std::floor(x);
    const double fraction = x - r; // exact for every double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    // Tested after rounding, which can cross the limit: 2147483647.5 becomes 2147483648 and is
    // refused, but -2147483648.5 becomes -2147483648 and is kept.
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

} // namespace tav
