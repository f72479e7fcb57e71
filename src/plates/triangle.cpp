// Triangular plates: a right triangle, and a gusset plate (a rectangle with
// its upper right corner cut off along a slant) with a 45-degree chamfer C
// or a quarter-circle notch R at its inner corner.

#include "plates.h"

#include "core/numbers.h"

namespace tav::plates {
namespace {

// 1: right triangle with legs A (bottom) and B (left).
constexpr PlateBox triangleRequired[] = {
    {"Text1A", "A=", {240, 2040}, {600, 2040}},
    {"Text1B", "B=", {240, 2280}, {600, 2280}},
};

// B × A × t × ρ ÷ 2000: half the rectangle and grams in one step.
double triangleMass(Dimensions v, double t, double rho)
{
    const double A = v[0], B = v[1];
    return B * A * t * rho / 2000;
}

// 2: gusset, A1 by B1 less the corner triangle with legs A1 − A2 and
// B1 − B2 that the slant cuts off, less the chamfer with legs C. The
// captions "A1=" and "A2=" begin a little further left, to hold their text
// (here and in 3).
constexpr PlateBox chamferedRequired[] = {
    {"Text2A1", "A1=", {2265, 2040}, {2640, 2040}},
    {"Text2B1", "B1=", {2280, 2520}, {2640, 2520}},
};
constexpr PlateBox chamferedOptional[] = {
    {"Text2A2", "A2=", {2265, 2280}, {2640, 2280}},
    {"Text2B2", "B2=", {2280, 2760}, {2640, 2760}},
    {"Text2C", "C=", {2280, 3000}, {2640, 3000}},
};

// A2 ≤ A1, B2 ≤ B1, then C ≤ A1, C ≤ B1
bool chamferFits(Dimensions v)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3], C = v[4];
    return A2 <= A1 && B2 <= B1 && C <= A1 && C <= B1;
}

// (A1 × B1 − (A1 − A2) × (B1 − B2) ÷ 2 − C × C ÷ 2) × t × ρ ÷ 1000
double chamferedMass(Dimensions v, double t, double rho)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3], C = v[4];
    return (A1 * B1 - (A1 - A2) * (B1 - B2) / 2 - C * C / 2) * t * rho / 1000;
}

// 3: the same gusset with a quarter-circle notch of radius R instead.
constexpr PlateBox notchedRequired[] = {
    {"Text3A1", "A1=", {4305, 2040}, {4680, 2040}},
    {"Text3B1", "B1=", {4320, 2520}, {4680, 2520}},
};
constexpr PlateBox notchedOptional[] = {
    {"Text3A2", "A2=", {4305, 2280}, {4680, 2280}},
    {"Text3B2", "B2=", {4320, 2760}, {4680, 2760}},
    {"Text3R", "R=", {4320, 3000}, {4680, 3000}},
};

// A2 ≤ A1, B2 ≤ B1, then R ≤ A1, R ≤ B1
bool notchFits(Dimensions v)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3], R = v[4];
    return A2 <= A1 && B2 <= B1 && R <= A1 && R <= B1;
}

// (A1 × B1 − (A1 − A2) × (B1 − B2) ÷ 2 − R × R × π ÷ 4) × t × ρ ÷ 1000
double notchedMass(Dimensions v, double t, double rho)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3], R = v[4];
    return (A1 * B1 - (A1 - A2) * (B1 - B2) / 2 - R * R * pi / 4) * t * rho / 1000;
}

} // namespace

constinit const PlateDescriptor trianglePlates{
    .objectName = "frmPLsankaku",
    .caption = "三角プレート",
    .thicknesses = thicknesses,
    .variants = {{
        {
            .picture = ":/pictures/plate-triangle-1.svg",
            .picturePlace = {600, 240, 1095, 1320},
            .required = triangleRequired,
            .thicknessCaptionAt = {240, 2520},
            .thicknessAt = {600, 2520},
            .mass = triangleMass,
        },
        {
            .picture = ":/pictures/plate-triangle-2.svg",
            .picturePlace = {2520, 240, 1455, 1725},
            .required = chamferedRequired,
            .optional = chamferedOptional,
            .thicknessCaptionAt = {2280, 3240},
            .thicknessAt = {2640, 3240},
            .shapeHolds = chamferFits,
            .mass = chamferedMass,
        },
        {
            .picture = ":/pictures/plate-triangle-3.svg",
            .picturePlace = {4560, 240, 1455, 1755},
            .required = notchedRequired,
            .optional = notchedOptional,
            .thicknessCaptionAt = {4320, 3240},
            .thicknessAt = {4680, 3240},
            .shapeHolds = notchFits,
            .mass = notchedMass,
            // A notch larger than what the slant leaves makes the area negative.
            .refuseNegativeWeight = true,
        },
    }},
};

} // namespace tav::plates
