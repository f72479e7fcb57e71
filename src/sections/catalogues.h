#pragma once
// The built-in section catalogues, one descriptor per section window.

#include "core/section.h"

#include <array>

namespace tav::sections {

extern const SectionDescriptor angle;   // frmAngle, equal-leg angles
extern const SectionDescriptor channel; // frmChannel, channels
extern const SectionDescriptor hBeam;   // frmHBeam, H-beams

} // namespace tav::sections
