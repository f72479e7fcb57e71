#pragma once
// The built-in plate windows, one descriptor each, and the thicknesses that
// every one of their thickness combos offers.

#include "core/plate.h"

#include <array>
#include <string_view>

namespace tav::plates {

// Plate thicknesses in mm, in list order; the texts are shown as written.
extern const std::array<std::string_view, 40> thicknesses;

extern const PlateDescriptor squarePlates;   // frmPLkaku: rectangle, with a round hole, L-shaped
extern const PlateDescriptor roundPlates;    // frmPLmaru: disc, ring, flange
extern const PlateDescriptor trianglePlates; // frmPLsankaku: right triangle, gussets

// The three plate windows in the order of the title window's buttons.
extern const std::array<const PlateDescriptor*, 3> all;

} // namespace tav::plates
