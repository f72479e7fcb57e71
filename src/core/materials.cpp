/*
 * Holds the constant table of materials, with densities kept as text, and finds a density by exact
 * name. readDensity turns such a text, or one the user typed, into a float.
 */
#include "materials.h"

namespace tav {

// constinit has the table filled before any code runs, so other static initialisers can use it.
constinit const std::array<Material, 20> materials{{
    {"SS400", "7.85"},   {"SUS201-305", "7.93"},   {"SUS309-316", "7.98"},  {"SUS317", "7.98"},
    {"SUS317L", "7.98"}, {"SUS317J1", "8.00"},     {"SUS321", "7.93"},      {"SUS329J1", "7.80"},
    {"SUS347", "7.98"},  {"SUS403-420F", "7.75"},  {"SUS430-430F", "7.70"}, {"SUS431", "7.75"},
    {"SUS434", "7.70"},  {"SUS440A-440F", "7.70"}, {"SUS447J1", "7.64"},    {"SUS630", "7.78"},
    {"SUS631", "7.93"},  {"SUSXM7", "7.93"},       {"SUSXM15J1", "7.75"},   {"SUSXM27", "7.67"},
}};

std::optional<std::string_view> densityOf(std::string_view name)
{
    for (const Material& m : materials)
        if (m.name == name)
            return m.density;
    return std::nullopt;
}

std::optional<float> readDensity(std::string_view text, const NumberFormat& userFormat)
{
    if (const auto density = readNumber<float>(text, builtInFormat()))
        return density;
    return readNumber<float>(text, userFormat);
}

} // namespace tav
