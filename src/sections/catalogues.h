#pragma once
// The built-in section catalogues, one descriptor per section window, and
// the ten windows in the order of the title window's buttons.

#include "core/pipe.h"
#include "core/section.h"

#include <array>

namespace tav::sections {

extern const SectionDescriptor angle;        // frmAngle, equal-leg angles
extern const SectionDescriptor unequalAngle; // frmFAngle, unequal-leg angles
extern const SectionDescriptor channel;      // frmChannel, channels
extern const SectionDescriptor iBeam;        // frmIBeam, I-beams
extern const SectionDescriptor hBeam;        // frmHBeam, H-beams
extern const SectionDescriptor flatBar;      // frmFB, flat bars
extern const SectionDescriptor roundBar;     // frmMB, round bars
extern const SectionDescriptor squareBar;    // frmKB, square bars
extern const SectionDescriptor rail;         // frmRail, JIS rails
extern const PipeCatalogue pipe;             // frmPipe, steel pipes

// Every section window's descriptor, the pipe window's as pipe.section.
extern const std::array<const SectionDescriptor*, 10> all;

} // namespace tav::sections
