/*
 * Adds weights and yen into one record per material and one overall, and takes them out again by
 * adding the negated values. The count functions apply a change to one record, and the callers
 * send it to the material's and the overall one alike. Sum::add carries what exceeds one unit.
 */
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
    // Brings both parts to the same sign: 1 unit and -1 gram become 0 units and exactGrams - 1.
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
    // The size before the append is the new record's place. The reference returned holds only
    // until another record is appended, as the vector may move.
    m_index.emplace(std::string(material), m_materials.size());
    return m_materials.emplace_back(Material{std::string(material), {}, 0, {}, 0});
}

namespace {

void count(Totals::Material& m, std::int64_t grams, std::optional<std::int64_t> yen, int sign)
{
    m.sum.add({0, sign * grams});
    m.lines += sign;
    if (yen) {
        m.yen.add({0, sign * *yen});
        m.pricedLines += sign;
    }
}

void count(Totals::Material& m, const Totals::Material& more)
{
    m.sum.add(more.sum);
    m.lines += more.lines;
    m.yen.add(more.yen);
    m.pricedLines += more.pricedLines;
}

bool tooLarge(const Totals::Material& m)
{
    return m.sum.tooLarge() || m.yen.tooLarge();
}

} // namespace

void Totals::add(std::string_view material, std::int64_t grams, std::optional<std::int64_t> yen)
{
    count(entry(material), grams, yen, 1);
    count(m_overall, grams, yen, 1);
}

void Totals::remove(std::string_view material, std::int64_t grams, std::optional<std::int64_t> yen)
{
    // A record whose lines reach 0 stays in place; forEachMaterial passes it over, and the
    // material keeps its old position if it returns.
    count(entry(material), grams, yen, -1);
    count(m_overall, grams, yen, -1);
}

void Totals::add(const Totals& later)
{
    for (const Material& m : later.m_materials)
        count(entry(m.name), m);
    count(m_overall, later.m_overall);
}

bool Totals::anyTooLarge() const
{
    return tooLarge(m_overall) || std::any_of(m_materials.begin(), m_materials.end(), tooLarge);
}

} // namespace tav::bill
