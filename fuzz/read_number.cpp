// The number reader: readNumber<float>, readNumber<double> and isNumberText
// agree on every text in every user format, nothing reads as NaN, and the
// forms that must mean the same number do: the text with blanks around it,
// typed in full-width, and with a minus sign in front.
//
// Input: a user format, a mask of the characters to type in full-width, then
// the text.

#include "fuzz.h"

#include <bit>
#include <cmath>
#include <optional>

using namespace tav;
using fuzz::check;

namespace {

bool same(std::optional<double> a, std::optional<double> b)
{
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

// The text as an input method in full-width mode types it: printable ASCII
// as U+FF01..U+FF5E and the blank as the ideographic space, where `mask` says so.
std::string fullWidth(std::string_view text, std::uint32_t mask)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(mask >> (i % 32) & 1)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "\u3000";
        } else if (c >= 0x21 && c <= 0x7E) {
            const unsigned code = 0xFF01 + (c - 0x21);
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// What any reading of `text` must satisfy on its own.
std::optional<double> readConsistently(std::string_view text, const NumberFormat& format)
{
    const bool number = isNumberText(text, format);
    const std::optional<double> asDouble = readNumber<double>(text, format);
    const std::optional<float> asSingle = readNumber<float>(text, format);
    check(asDouble.has_value() == number, "readNumber<double> accepts exactly what isNumberText accepts", text);
    check(asSingle.has_value() == number, "readNumber<float> accepts exactly what isNumberText accepts", text);
    if (!number)
        return std::nullopt;
    check(!std::isnan(*asDouble) && !std::isnan(*asSingle), "no text reads as NaN", text);
    check(std::bit_cast<std::uint32_t>(*asSingle) == std::bit_cast<std::uint32_t>(toSingle(*asDouble)),
          "the Single read is the Double read rounded to a Single", text);
    return asDouble;
}

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const NumberFormat& format = fuzz::userFormats()[input.pick(fuzz::userFormats().size())];
    std::uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
        mask = mask << 8 | static_cast<std::uint32_t>(input.pick(256));
    const std::string_view text = input.text();

    const std::optional<double> value = readConsistently(text, format);

    const std::string blanks = " " + std::string(text) + "\t";
    check(same(readConsistently(blanks, format), value), "blanks around a text change nothing", text);

    // The format's separators are plain ASCII except the no-break space,
    // which has no full-width form and stays as it is.
    if (isAscii(text)) {
        const std::string wide = fullWidth(text, mask);
        check(same(readConsistently(wide, format), value), "full-width characters read as their ASCII forms", text);
    }

    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        const std::string negative = "-" + std::string(text);
        const std::optional<double> negated = readConsistently(negative, format);
        check(same(negated, value ? std::optional<double>(-*value) : std::nullopt),
              "a minus sign in front negates the number", text);
    }
    return 0;
}
