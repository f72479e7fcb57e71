#pragma once
// The materials a calculator window offers, with the density texts that
// its density box shows (kg per mm of thickness per m², numerically g/cm³).

#include "numbers.h"

#include <array>
#include <optional>
#include <string_view>

namespace tav {

struct Material {
    std::string_view name;
    std::string_view density; // shown exactly as written: "8.00" stays "8.00"
};

extern const std::array<Material, 20> materials;

// The density text of the material with exactly this name, if any.
std::optional<std::string_view> densityOf(std::string_view name);

// The density a density box holds, as a Single. The box shows the built-in
// texts ("7.85") whatever the locale, and the user may type a density in
// their own form ("7,85"): the built-in form is read first, so that a
// decimal-comma locale never takes 7.85 for 785.
std::optional<float> readDensity(std::string_view text, const NumberFormat& userFormat);

} // namespace tav
