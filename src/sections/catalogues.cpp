/*
 * Collects the section descriptors by address; the pipe entry points inside its larger catalogue,
 * leaving out the thickness table.
 */
#include "catalogues.h"

namespace tav::sections {

constinit const std::array<const SectionDescriptor*, 10> all{
    &angle, &unequalAngle, &channel, &iBeam, &hBeam, &flatBar, &roundBar, &squareBar, &pipe.section, &rail,
};

} // namespace tav::sections
