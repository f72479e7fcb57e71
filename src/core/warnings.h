#pragma once
// The warnings a calculator window can give; the window shows the text in a
// message box titled with the application's name.

#include <string_view>

namespace tav {

enum class Warning {
    NoSection,  // calculate before a section is chosen
    NoLength,   // a length, dimension or thickness box is empty
    NotANumber, // such a box holds other characters
    TooLarge,   // a figure beyond its range: grams beyond 32 bits, a hole count beyond 16
    BadDensity, // the density box holds no number
    // A plate dimension or thickness below zero.
    Negative,
    // A plate outline that cannot be cut, or that would weigh less than nothing.
    CannotCalculate,
    // The catalogue has no pipe of this size, material and schedule.
    NoData,
};

std::string_view warningText(Warning warning);

} // namespace tav
