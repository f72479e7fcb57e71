// Square plates: a plain rectangle, a rectangle with one round hole, and an
// L-shaped plate (a rectangle with a rectangular corner cut away).

#include "plates.h"

#include "core/numbers.h"

#include <cmath>

namespace tav::plates {
namespace {

// 1: rectangle of width A and height B.
constexpr PlateBox rectangleRequired[] = {
    {"Text1A", "A=", {240, 1920}, {600, 1920}},
    {"Text1B", "B=", {240, 2160}, {600, 2160}},
};

// B × A × t × ρ ÷ 1000
double rectangleMass(Dimensions v, double t, double rho)
{
    const double A = v[0], B = v[1];
    return B * A * t * rho / 1000;
}

// 2: rectangle with a round hole of diameter D.
constexpr PlateBox holedRequired[] = {
    {"Text2A", "A=", {2280, 1920}, {2640, 1920}},
    {"Text2B", "B=", {2280, 2160}, {2640, 2160}},
};
constexpr PlateBox holedOptional[] = {
    {"Text2D", "D=", {2280, 2400}, {2640, 2400}},
};

// D ≤ A and D ≤ B
bool holeFits(Dimensions v)
{
    const double A = v[0], B = v[1], D = v[2];
    return D <= A && D <= B;
}

// (B × A − (D ÷ 2)² × π) × t × ρ ÷ 1000
double holedMass(Dimensions v, double t, double rho)
{
    const double A = v[0], B = v[1], D = v[2];
    return (B * A - std::pow(D / 2, 2) * pi) * t * rho / 1000;
}

// 3: L-shaped plate, A1 by B1 with the corner A2 by B2 cut away. The
// captions "A1=" and "A2=" begin a little further left, to hold their text.
constexpr PlateBox lShapeRequired[] = {
    {"Text3A1", "A1=", {4305, 1920}, {4680, 1920}},
    {"Text3B1", "B1=", {4320, 2400}, {4680, 2400}},
};
constexpr PlateBox lShapeOptional[] = {
    {"Text3A2", "A2=", {4305, 2160}, {4680, 2160}},
    {"Text3B2", "B2=", {4320, 2640}, {4680, 2640}},
};

// A2 ≤ A1 and B2 ≤ B1
bool cornerFits(Dimensions v)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3];
    return A2 <= A1 && B2 <= B1;
}

// (A1 × B1 − A2 × B2) × t × ρ ÷ 1000
double lShapeMass(Dimensions v, double t, double rho)
{
    const double A1 = v[0], B1 = v[1], A2 = v[2], B2 = v[3];
    return (A1 * B1 - A2 * B2) * t * rho / 1000;
}

} // namespace

constinit const PlateDescriptor squarePlates{
    .objectName = "frmPLkaku",
    .caption = "角プレート",
    .thicknesses = thicknesses,
    .variants = {{
        {
            .picture = ":/pictures/plate-square-1.svg",
            .picturePlace = {600, 240, 1005, 1290},
            .required = rectangleRequired,
            .thicknessCaptionAt = {240, 2400},
            .thicknessAt = {600, 2400},
            .mass = rectangleMass,
        },
        {
            .picture = ":/pictures/plate-square-2.svg",
            .picturePlace = {2640, 240, 1050, 1305},
            .required = holedRequired,
            .optional = holedOptional,
            .thicknessCaptionAt = {2280, 2640},
            .thicknessAt = {2640, 2640},
            .shapeHolds = holeFits,
            .mass = holedMass,
        },
        {
            .picture = ":/pictures/plate-square-3.svg",
            .picturePlace = {4560, 240, 1260, 1515},
            .required = lShapeRequired,
            .optional = lShapeOptional,
            .thicknessCaptionAt = {4440, 2880},
            .thicknessAt = {4680, 2880},
            .shapeHolds = cornerFits,
            .mass = lShapeMass,
        },
    }},
};

} // namespace tav::plates
