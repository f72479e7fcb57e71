#pragma once
// Totals of a bill in whole grams and whole yen, per material in the order
// each first appeared and overall, exact however many lines they add up and
// in whatever order. Lines may be taken back out again, as a bill in a window
// is edited: adding and taking out cost the same whatever the bill holds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tav::bill {

// Whole grams as units of exactGrams and the grams below one unit, both of
// the same sign. A total of a unit or more has no exact kg text and is
// refused, never wrapped around.
struct Sum {
    std::int64_t units = 0;
    std::int64_t grams = 0;

    void add(const Sum& more);
    void subtract(const Sum& less);
    bool tooLarge() const { return units != 0; }
    bool operator==(const Sum&) const = default;
};

class Totals {
public:
    struct Material {
        std::string name;
        Sum sum;
        std::int64_t lines = 0; // how many lines it adds up
        Sum yen;                // the amounts of its priced lines
        std::int64_t pricedLines = 0;
    };

    // A line's weight, and its amount when it has a price.
    void add(std::string_view material, std::int64_t grams, std::optional<std::int64_t> yen = std::nullopt);
    void remove(std::string_view material, std::int64_t grams, std::optional<std::int64_t> yen = std::nullopt);
    // Another bill's totals, after this bill's lines.
    void add(const Totals& later);

    // In the order of first appearance, each that holds a line at least.
    template <typename Visit> void forEachMaterial(Visit&& visit) const
    {
        for (const Material& m : m_materials)
            if (m.lines != 0)
                visit(m);
    }
    const Sum& overall() const { return m_overall.sum; }
    const Material& overallTotal() const { return m_overall; }
    bool anyTooLarge() const;

private:
    Material& entry(std::string_view material);

    std::vector<Material> m_materials;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // material -> its place in m_materials
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_index;
    Material m_overall;
};

} // namespace tav::bill
