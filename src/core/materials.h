#pragma once
// The materials a calculator window offers, with the density texts that
// its density box shows (kg per mm of thickness per m², numerically g/cm³).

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

} // namespace tav
