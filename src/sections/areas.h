#pragma once
// Pieces of the area rules that several catalogues share.

#include "core/numbers.h"

#include <cmath>

namespace tav::sections {

// An angle of legs a and b and thickness t: the two legs less their
// overlap, less the two rounded toes (r2), plus the fillet at the root (r1);
// each rounding is (4 - pi) r² / 4. Each of the three parts is a Single.
inline double angleArea(double a, double b, double t, double r1, double r2)
{
    const double legs = toSingle((b - t) * t + a * t);
    const double toes = toSingle((std::pow(2 * r2, 2) - std::pow(r2, 2) * pi) / 2);
    const double root = toSingle((std::pow(2 * r1, 2) - std::pow(r1, 2) * pi) / 4);
    return legs - toes + root;
}

} // namespace tav::sections
