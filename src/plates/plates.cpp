/*
 * Defines the shared thickness list and the table of plate windows, both fixed before any dynamic
 * initialization runs.
 */
#include "plates.h"

namespace tav::plates {

constinit const std::array<std::string_view, 40> thicknesses{
    "1.2",  "1.4",  "1.6",  "1.8",  "2.0",  "2.3",  "2.5",  "2.8",  "3.2",  "3.6",  "4.0",  "4.5",  "5.0",  "5.6",
    "6.0",  "6.3",  "7.0",  "8.0",  "9.0",  "10.0", "11.0", "12.0", "12.7", "13.0", "14.0", "15.0", "16.0", "18.0",
    "19.0", "20.0", "22.0", "25.0", "25.4", "28.0", "32.0", "36.0", "38.0", "40.0", "45.0", "50.0",
};

} // namespace tav::plates

namespace tav::plates {

// Only addresses are stored, so constant initialization works although the descriptors are defined
// in other source files.
constinit const std::array<const PlateDescriptor*, 3> all{&squarePlates, &roundPlates, &trianglePlates};

} // namespace tav::plates
