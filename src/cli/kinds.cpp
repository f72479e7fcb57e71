/*
 * Maps the keys a script types to section and plate descriptors through two constant tables,
 * searched from the top by exact match, with null for an unknown key. sizesOf builds a kind's size
 * index on the first request and keeps it for the rest of the run. That cache is keyed by the
 * address of the kind, so a copied SectionKind would get an index of its own.
 */
#include "kinds.h"

#include "core/sectioncalculator.h"
#include "plates/plates.h"
#include "sections/catalogues.h"
#include "sections/pipe.h"

#include <map>

namespace tav::cli {

namespace {

// In the order of the title window's buttons.
const SectionKind kinds[] = {
    {"angle", &sections::angle},
    {"unequal-angle", &sections::unequalAngle},
    {"channel", &sections::channel},
    {"i-beam", &sections::iBeam},
    {"h-beam", &sections::hBeam},
    {"flat-bar", &sections::flatBar},
    {"round-bar", &sections::roundBar},
    {"square-bar", &sections::squareBar},
    {"pipe", &sections::pipe.section, &sections::pipe},
    {"rail", &sections::rail},
};

const PlateKind plates[] = {
    {"square", &plates::squarePlates},
    {"round", &plates::roundPlates},
    {"triangle", &plates::trianglePlates},
};

} // namespace

std::span<const PlateKind> plateKinds()
{
    return plates;
}

const PlateKind* findPlateKind(std::string_view key)
{
    for (const PlateKind& k : plates)
        if (k.key == key)
            return &k;
    return nullptr;
}

std::span<const SectionKind> sectionKinds()
{
    return kinds;
}

const SectionKind* findSectionKind(std::string_view key)
{
    for (const SectionKind& k : kinds)
        if (k.key == key)
            return &k;
    return nullptr;
}

const SizeIndex& sizesOf(const SectionKind& kind)
{
    // A map does not move its entries when it grows, so references returned earlier stay valid.
    static std::map<const SectionKind*, SizeIndex> built;
    auto found = built.find(&kind);
    if (found == built.end())
        found = built.emplace(&kind, SizeIndex(SectionCalculator(*kind.section, {}).listCaptions())).first;
    return found->second;
}

} // namespace tav::cli
