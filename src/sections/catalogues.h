#pragma once
// The built-in section catalogues, one descriptor per section window.

#include "core/section.h"

#include <array>
#include <span>

namespace tav::sections {

extern const SectionDescriptor angle;   // frmAngle, equal-leg angles
extern const SectionDescriptor channel; // frmChannel, channels
extern const SectionDescriptor hBeam;   // frmHBeam, H-beams

// Every section window in the order of the title window's buttons.
std::span<const SectionDescriptor* const> all();

} // namespace tav::sections
