#include "totals.h"

#include "core/numbers.h"

#include <algorithm>

namespace tav::bill {

void Sum::add(const Sum& more)
{
    units += more.units;
    grams += more.grams; // both below one unit: no overflow
    units += grams / exactGrams;
    grams %= exactGrams;
    if (units > 0 && grams < 0) {
        --units;
        grams += exactGrams;
    } else if (units < 0 && grams > 0) {
        ++units;
        grams -= exactGrams;
    }
}

void Sum::subtract(const Sum& less)
{
    add({-less.units, -less.grams});
}

Totals::Material& Totals::entry(std::string_view material)
{
    if (const auto found = m_index.find(material); found != m_index.end())
        return m_materials[found->second];
    m_index.emplace(std::string(material), m_materials.size());
    return m_materials.emplace_back(Material{std::string(material), {}, 0});
}

void Totals::add(std::string_view material, std::int64_t grams)
{
    Material& m = entry(material);
    m.sum.add({0, grams});
    ++m.lines;
    m_overall.add({0, grams});
}

void Totals::remove(std::string_view material, std::int64_t grams)
{
    Material& m = entry(material);
    m.sum.subtract({0, grams});
    --m.lines;
    m_overall.subtract({0, grams});
}

void Totals::add(const Totals& later)
{
    for (const Material& m : later.m_materials) {
        Material& mine = entry(m.name);
        mine.sum.add(m.sum);
        mine.lines += m.lines;
    }
    m_overall.add(later.m_overall);
}

bool Totals::anyTooLarge() const
{
    return m_overall.tooLarge() ||
           std::any_of(m_materials.begin(), m_materials.end(), [](const Material& m) { return m.sum.tooLarge(); });
}

} // namespace tav::bill
