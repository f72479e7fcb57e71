#include "catalogues.h"

namespace tav::sections {

std::span<const SectionDescriptor* const> all()
{
    static constexpr std::array<const SectionDescriptor*, 3> descriptors{&angle, &channel, &hBeam};
    return descriptors;
}

} // namespace tav::sections
