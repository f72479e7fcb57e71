// Round plates: a full disc, a ring (a disc with a centre hole) and a
// flange (a ring with X equal small holes of diameter d drilled around it).

#include "plates.h"

#include "core/numbers.h"

#include <cmath>

namespace tav::plates {
namespace {

// 1: disc of diameter D.
constexpr PlateBox discRequired[] = {
    {"Text1D", "D=", {240, 1920}, {600, 1920}},
};

// (D ÷ 2)² × π × t × ρ ÷ 1000
double discMass(Dimensions v, double t, double rho)
{
    const double D = v[0];
    return std::pow(D / 2, 2) * pi * t * rho / 1000;
}

// 2: ring of outer diameter D with a centre hole of diameter A.
constexpr PlateBox ringRequired[] = {
    {"Text2D", "D=", {2280, 1920}, {2640, 1920}},
};
constexpr PlateBox ringOptional[] = {
    {"Text2A", "A=", {2280, 2160}, {2640, 2160}},
};

// A ≤ D
bool centreHoleFits(Dimensions v)
{
    const double D = v[0], A = v[1];
    return A <= D;
}

// ((D ÷ 2)² × π − (A ÷ 2)² × π) × t × ρ ÷ 1000
double ringMass(Dimensions v, double t, double rho)
{
    const double D = v[0], A = v[1];
    return (std::pow(D / 2, 2) * pi - std::pow(A / 2, 2) * pi) * t * rho / 1000;
}

// 3: flange, the ring with X small holes of diameter d; X is a whole number
// and neither X nor d has a unit label.
constexpr PlateBox flangeRequired[] = {
    {"Text3D", "D=", {4320, 1920}, {4680, 1920}},
};
constexpr PlateBox flangeOptional[] = {
    {"Text3A", "A=", {4320, 2160}, {4680, 2160}},
    {"Text3X", "X=", {4320, 2400}, {4680, 2400}, false, true},
    {"Text3ds", "d=", {4320, 2640}, {4680, 2640}, false},
};

// d ≤ (D − A) ÷ 2, A ≤ D, X × d ≤ A × 3.1416: the small holes fit into the
// width of the ring, the centre hole into the plate, and the small holes
// side by side into the circumference of the centre hole (taken with 3.1416).
bool flangeHolesFit(Dimensions v)
{
    const double D = v[0], A = v[1], X = v[2], d = v[3];
    return d <= (D - A) / 2 && A <= D && X * d <= A * 3.1416;
}

// ((D ÷ 2)² × π − (A ÷ 2)² × π − (d ÷ 2)² × π × X) × t × ρ ÷ 1000
double flangeMass(Dimensions v, double t, double rho)
{
    const double D = v[0], A = v[1], X = v[2], d = v[3];
    return (std::pow(D / 2, 2) * pi - std::pow(A / 2, 2) * pi - std::pow(d / 2, 2) * pi * X) * t * rho / 1000;
}

} // namespace

constinit const PlateDescriptor roundPlates{
    .objectName = "frmPLmaru",
    .caption = "丸プレート",
    .thicknesses = thicknesses,
    .variants = {{
        {
            .picture = ":/pictures/plate-round-1.svg",
            .picturePlace = {600, 240, 1020, 1080},
            .required = discRequired,
            .thicknessCaptionAt = {240, 2160},
            .thicknessAt = {600, 2160},
            .mass = discMass,
        },
        {
            .picture = ":/pictures/plate-round-2.svg",
            .picturePlace = {2640, 240, 1020, 1080},
            .required = ringRequired,
            .optional = ringOptional,
            .thicknessCaptionAt = {2280, 2400},
            .thicknessAt = {2640, 2400},
            .shapeHolds = centreHoleFits,
            .mass = ringMass,
        },
        {
            .picture = ":/pictures/plate-round-3.svg",
            .picturePlace = {4560, 240, 1050, 1395},
            .required = flangeRequired,
            .optional = flangeOptional,
            .thicknessCaptionAt = {4320, 2880},
            .thicknessAt = {4680, 2880},
            .shapeHolds = flangeHolesFit,
            .mass = flangeMass,
        },
    }},
};

} // namespace tav::plates
