// Equal-leg angles: leg length A, thickness t, root radius r1, toe radius r2.
// The area is computed from the four dimensions.

#include "areas.h"
#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: A 1-3, t 4-5, r1 6-8, r2 9-11.
constexpr std::array<std::string_view, 31> rows{
    " 20 3  4  2", " 25 3  4  2", " 30 3  4  2", " 30 5  4  3", " 40 34.5  2", " 40 54.5  3", " 45 46.5  3",
    " 45 56.5  3", " 50 46.5  3", " 50 66.54.5", " 65 58.5  3", " 65 68.5  4", " 65 88.5  6", " 75 68.5  4",
    " 75 98.5  6", " 75128.5  6", " 90 7 10  5", " 9010 10  7", " 9013 10  7", "100 7 10  5", "10010 10  7",
    "10013 10  7", "130 9 12  6", "13012 128.5", "13015 128.5", "15012 14  7", "15015 14 10", "15019 14 10",
    "20015 17 12", "20020 17 12", "20025 17 12",
};

constexpr std::array<CaptionPiece, 6> caption{CaptionPiece{"L"}, piece(1, 3),       CaptionPiece{"x"},
                                              piece(1, 3),       CaptionPiece{"x"}, piece(4, 2)};

// LabelA reaches a little further left than the others: three digits in a
// face thickened for bold need the room.
constexpr std::array<Dimension, 4> dimensions{{
    {"Label4", "A=", {360, 2040, 255, 255}, "LabelA", {810, 2040, 405, 255}, {1, 3}},
    {"Label6", "t=", {360, 2280, 255, 255}, "Labelt", {840, 2280, 375, 255}, {4, 2}, true},
    {"Label1", "r1=", {240, 2520, 375, 255}, "LabelR1", {840, 2520, 375, 255}, {6, 3}},
    {"Label3", "r2=", {240, 2760, 375, 255}, "LabelR2", {840, 2760, 375, 255}, {9, 3}},
}};

double area(std::span<const float> d)
{
    return angleArea(d[0], d[0], d[1], d[2], d[3]);
}

} // namespace

constinit const SectionDescriptor angle{
    .objectName = "frmAngle",
    .caption = "等辺山形鋼",
    .picture = ":/pictures/angle.svg",
    .picturePlace = {240, 240, 1170, 1545},
    .dimensionBox = {240, 1920, 1080, 1680},
    .rows = rows,
    .rowWidth = 11,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaFormula = area,
};

} // namespace tav::sections
