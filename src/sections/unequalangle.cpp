// Unequal-leg angles: long leg A, short leg B, thickness t, root radius r1,
// toe radius r2. The area is the equal-leg rule with B as the second leg.

#include "areas.h"
#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: A 1-3, B 4-6, t 7-8, r1 9-11, r2 12-14.
constexpr std::array<std::string_view, 18> rows{
    " 90 75 68.5  4", " 90 75 98.5  6", " 90 75128.5  6", "100 75 7 10  5", "100 7510 10  7", "100 7513 10  7",
    "125 75 7 10  5", "125 7510 10  7", "125 7513 10  7", "125 90 9 10  7", "125 9010 10  7", "125 9013 10  7",
    "150 90 9 12  6", "150 9012 128.5", "150 9015 128.5", "150100 9 12  6", "15010012 128.5", "15010015 128.5",
};

constexpr std::array<CaptionPiece, 6> caption{CaptionPiece{"L"}, piece(1, 3),       CaptionPiece{"x"},
                                              piece(4, 3),       CaptionPiece{"x"}, piece(7, 2)};

constexpr std::array<Dimension, 5> dimensions{{
    {"Label4", "A=", {360, 2040, 255, 255}, "LabelA", {840, 2040, 375, 255}, {1, 3}},
    {"Label15", "B=", {360, 2280, 255, 255}, "LabelB", {840, 2280, 375, 255}, {4, 3}},
    {"Label6", "t=", {360, 2520, 255, 255}, "Labelt", {840, 2520, 375, 255}, {7, 2}, true},
    {"Label1", "r1=", {240, 2760, 375, 255}, "LabelR1", {840, 2760, 375, 255}, {9, 3}},
    {"Label3", "r2=", {240, 3000, 375, 255}, "LabelR2", {840, 3000, 375, 255}, {12, 3}},
}};

double area(std::span<const float> d)
{
    return angleArea(d[0], d[1], d[2], d[3], d[4]);
}

} // namespace

constinit const SectionDescriptor unequalAngle{
    .objectName = "frmFAngle",
    .caption = "不等辺山形鋼",
    .picture = ":/pictures/unequalangle.svg",
    .picturePlace = {120, 240, 1365, 1395},
    .dimensionBox = {240, 1920, 1080, 1680},
    .rows = rows,
    .rowWidth = 14,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaFormula = area,
};

} // namespace tav::sections
