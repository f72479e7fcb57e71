#pragma once
// What one plate window is made of, as plain data: three outline variants
// side by side, each with its picture, its dimension boxes, its shape
// conditions and its mass rule. One generic window and one PlateCalculator
// serve every descriptor.

#include "place.h"

#include <array>
#include <span>
#include <string_view>

namespace tav {

// A dimension box of a variant (975 x 285 twips) with its caption at the left.
struct PlateBox {
    std::string_view name;    // "Text2D"
    std::string_view caption; // "D="
    Point captionAt;
    Point boxAt;
    bool millimetres = true; // a "mm" label at the right
    bool count = false;      // a whole number of holes rather than a length
};

// The dimensions of a variant in the order of its boxes (required, then
// optional), as Doubles; a hole count holds its whole number.
using Dimensions = std::span<const double>;

// True when the outline can be cut: every shape condition of the variant holds.
using ShapeRule = bool (*)(Dimensions d);
// The mass in grams before rounding, from the dimensions (mm), the thickness
// t (mm) and the Single density rho.
using MassRule = double (*)(Dimensions d, double t, double rho);

struct PlateVariant {
    std::string_view picture; // resource path of the drawing
    Place picturePlace;
    // Required boxes must hold numbers; an optional box that does not is
    // set to "0" and counts as zero.
    std::span<const PlateBox> required;
    std::span<const PlateBox> optional = {};
    Point thicknessCaptionAt;       // "t="
    Point thicknessAt;              // the thickness combo, 975 x 315
    ShapeRule shapeHolds = nullptr; // none: every outline can be cut
    MassRule mass = nullptr;
    // A notch can take more than the plate; such a weight is refused.
    bool refuseNegativeWeight = false;
};

struct PlateDescriptor {
    std::string_view objectName; // "frmPLkaku"
    std::string_view caption;    // window caption
    std::span<const std::string_view> thicknesses;
    std::array<PlateVariant, 3> variants; // left to right
};

} // namespace tav
