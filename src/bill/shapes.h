#pragma once
// The thirteen shapes of the title window, by the key a bill or a script
// types: the ten section windows with their catalogues, then the three plate
// windows. The title window, the command line, the bill and every test that
// walks all windows read this one table.

#include "core/pipe.h"
#include "core/plate.h"
#include "core/section.h"
#include "sizes.h"

#include <span>
#include <string_view>

namespace tav::bill {

struct SectionKind {
    std::string_view key; // "angle"
    const SectionDescriptor* section;
    const PipeCatalogue* pipe = nullptr; // the pipe window's catalogue, for "pipe"
};

// The section windows, in the order of the title window's buttons.
std::span<const SectionKind> sectionKinds();
const SectionKind* findSectionKind(std::string_view key);

// The plate windows: "square", "round", "triangle".
struct PlateKind {
    std::string_view key;
    const PlateDescriptor* plates;
};

std::span<const PlateKind> plateKinds();
const PlateKind* findPlateKind(std::string_view key);

// The list entries of a kind, for finding sizes. Every kind's entries are
// built before main runs, so that any thread may read them.
const SizeIndex& sizesOf(const SectionKind& kind);

} // namespace tav::bill
