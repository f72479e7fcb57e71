#pragma once
// Number conversions shared by every calculator window.
//
// Values the user sees are produced here, digit for digit: Singles (float)
// with 7 significant digits, Doubles with 15, integer grams rounded with
// halves to the even neighbour. Reading follows the user's separators,
// which the caller passes in; nothing here depends on the C library locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The separators of the user's locale, as UTF-8 texts.
struct NumberFormat {
    std::string decimal = ".";
    std::string group = ",";
};

// Every area rule takes π as this Double, not its exact value: the weights
// are defined with it.
inline constexpr double pi = 3.141592654;

// Built-in catalogue and density texts always write "." and never group.
inline const NumberFormat& builtInFormat()
{
    static const NumberFormat format{".", ""};
    return format;
}

// Rounds to the nearest Single; beyond the Single range it gives an infinity.
float toSingle(double x);

std::string singleText(float x, const NumberFormat& format);
std::string doubleText(double x, const NumberFormat& format);
// A weight in whole grams as kg: the same text as doubleText(grams / 1000),
// without the cost of formatting a Double. Every weight of fewer grams than
// exactGrams either way is written exactly, digit for digit.
std::string gramsAsKg(std::int64_t grams, const NumberFormat& format);
// Whole grams as t, every digit kept: 1234567 -> "1.234567".
std::string gramsAsTonnes(std::int64_t grams, const NumberFormat& format);
constexpr std::int64_t exactGrams = 1'000'000'000'000'000;

// The number a text holds, or nothing. Accepted: blanks (also the ideographic
// space) around an optional sign, digits with or without thousands groups,
// an optional fraction after the decimal separator and an optional decimal
// exponent. Full-width forms of these characters count as their ASCII forms.
// A number beyond the type's range reads as an infinity of its sign, so that
// the caller can say it is too large instead of calling it "not a number".
// readNumber<float> reads a Single, readNumber<double> a Double.
template <typename T> std::optional<T> readNumber(std::string_view text, const NumberFormat& format);
template <> std::optional<float> readNumber<float>(std::string_view text, const NumberFormat& format);
template <> std::optional<double> readNumber<double>(std::string_view text, const NumberFormat& format);

bool isNumberText(std::string_view text, const NumberFormat& format);

// Nearest signed 32-bit integer, halves to the even neighbour; nothing when
// x is not finite or its rounding leaves the 32-bit range.
std::optional<std::int32_t> roundHalfEven(double x);

} // namespace tav
