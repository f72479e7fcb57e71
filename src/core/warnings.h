#pragma once
// The warnings a calculator window can give; the window shows the text in a
// message box titled with the application's name.

#include <string_view>

namespace tav {

enum class Warning {
    NoSection,  // calculate before a section is chosen
    NoLength,   // the length box is empty
    NotANumber, // the length holds other characters
    TooLarge,   // the weight in grams leaves the 32-bit range
    BadDensity, // the density box holds no number
    NoData,     // the catalogue has no pipe of this size, material and schedule
};

std::string_view warningText(Warning warning);

} // namespace tav
