#pragma once
// The shapes the command line knows, by the key a script types: the section
// kinds with their catalogues, and the plate windows.

#include "core/pipe.h"
#include "core/plate.h"
#include "core/section.h"
#include "sizes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tav::cli {

struct SectionKind {
    std::string_view key; // "angle"
    const SectionDescriptor* section;
    const PipeCatalogue* pipe = nullptr; // the pipe window's catalogue, for "pipe"
};

std::span<const SectionKind> sectionKinds();
const SectionKind* findSectionKind(std::string_view key);

// The plate windows: "square", "round", "triangle".
struct PlateKind {
    std::string_view key;
    const PlateDescriptor* plates;
};

std::span<const PlateKind> plateKinds();
const PlateKind* findPlateKind(std::string_view key);

// The list entries of a kind, built once, for finding sizes.
const SizeIndex& sizesOf(const SectionKind& kind);

} // namespace tav::cli
