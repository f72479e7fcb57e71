/*
 * Joins the typed keys to the section and plate descriptors and looks them up by key. Two tables
 * are each built once on first use and never change, so the pointers and spans handed out stay
 * valid until the statics are destroyed at exit. A third table holds the size index of each
 * section kind, found by the kind's position in the section table.
 */
#include "shapes.h"

#include "core/sectioncalculator.h"
#include "plates/plates.h"
#include "sections/catalogues.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace tav::bill {

namespace {

constexpr std::size_t sectionCount = std::tuple_size_v<decltype(sections::all)>;
constexpr std::size_t plateCount = std::tuple_size_v<decltype(plates::all)>;

// Keys pair with sections::all by position, so both must be reordered together. A key missing from
// the end would still compile and leave an empty key.
constexpr std::array<std::string_view, sectionCount> sectionKeys{
    "angle", "unequal-angle", "channel", "i-beam", "h-beam", "flat-bar", "round-bar", "square-bar", "pipe", "rail",
};
constexpr std::array<std::string_view, plateCount> plateKeys{"square", "round", "triangle"};

std::array<SectionKind, sectionCount> makeSectionKinds()
{
    std::array<SectionKind, sectionCount> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const SectionDescriptor* section = sections::all[i];
        // Only the entry whose descriptor is the one inside sections::pipe gets the pipe
        // catalogue; the others keep null.
        kinds[i] = {sectionKeys[i], section, section == &sections::pipe.section ? &sections::pipe : nullptr};
    }
    return kinds;
}

std::array<PlateKind, plateCount> makePlateKinds()
{
    std::array<PlateKind, plateCount> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = {plateKeys[i], plates::all[i]};
    return kinds;
}

const std::array<SectionKind, sectionCount>& sectionTable()
{
    static const std::array<SectionKind, sectionCount> table = makeSectionKinds();
    return table;
}

const std::array<PlateKind, plateCount>& plateTable()
{
    static const std::array<PlateKind, plateCount> table = makePlateKinds();
    return table;
}

} // namespace

std::span<const SectionKind> sectionKinds()
{
    return sectionTable();
}

// The key must match exactly, case included; an unknown one gives null.
const SectionKind* findSectionKind(std::string_view key)
{
    for (const SectionKind& k : sectionTable())
        if (k.key == key)
            return &k;
    return nullptr;
}

std::span<const PlateKind> plateKinds()
{
    return plateTable();
}

const PlateKind* findPlateKind(std::string_view key)
{
    for (const PlateKind& k : plateTable())
        if (k.key == key)
            return &k;
    return nullptr;
}

const SizeIndex& sizesOf(const SectionKind& kind)
{
    // Every kind's entries at once, the first time any is asked for: the
    // initialisation of a local static is done once, whichever thread asks,
    // and the table is only read afterwards.
    static const std::array<SizeIndex, sectionCount> table = []<std::size_t... i>(std::index_sequence<i...>)
    {
        // SizeIndex has no default constructor, so the array cannot be filled in a loop; the pack
        // builds each element in place.
        return std::array<SizeIndex, sectionCount>{
            SizeIndex(SectionCalculator(*sectionTable()[i].section, {}).listCaptions())...};
    }
    (std::make_index_sequence<sectionCount>{});
    // The index comes from the address, so the kind must be an element of sectionTable itself,
    // never a copy.
    return table[static_cast<std::size_t>(&kind - sectionTable().data())];
}

} // namespace tav::bill
