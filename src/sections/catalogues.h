#pragma once
// The built-in section catalogues, one descriptor per section window.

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

} // namespace tav::sections
