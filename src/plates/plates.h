#pragma once
// The built-in plate windows, one descriptor each, and the thicknesses that
// every one of their thickness combos offers.

#include "core/plate.h"

#include <array>
#include <string_view>

namespace tav::plates {

// Plate thicknesses in mm, in list order; the texts are shown as written.
extern const std::array<std::string_view, 40> thicknesses;

// Every plate area takes π as this Double, not its exact value.
constexpr double pi = 3.141592654;

extern const PlateDescriptor squarePlates;   // frmPLkaku: rectangle, with a round hole, L-shaped
extern const PlateDescriptor roundPlates;    // frmPLmaru: disc, ring, flange
extern const PlateDescriptor trianglePlates; // frmPLsankaku: right triangle, gussets

} // namespace tav::plates
