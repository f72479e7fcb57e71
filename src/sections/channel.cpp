// Channels: height H, flange width B, web thickness t, radii r1 and r2.
// Each row carries its sectional area, which the window shows as written.

#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: H 1-3, B 4-6, t 7-10, r1 11-12, r2 13-15, area (cm²) 16-20.
constexpr std::array<std::string_view, 16> rows{
    " 75 40   5 8  48.818", "100 50   5 8  411.92", "125 65   6 8  417.11", "150 75 6.510  523.71",
    "150 75   9157.530.59", "180 75   7115.527.20", "200 70   7115.526.92", "200 80 7.512  631.33",
    "200 90   814  738.65", "250 90   914  744.07", "250 90  11178.551.17", "300 90   914  748.57",
    "300 90  10199.555.74", "300 90  12199.561.90", "38010010.518  969.39", "380100  1324 1285.71",
};

constexpr std::array<CaptionPiece, 6> caption{CaptionPiece{"C"}, piece(1, 3),       CaptionPiece{"x"},
                                              piece(4, 3),       CaptionPiece{"x"}, piece(7, 4)};

// LabelA and Labelt reach further left than the others: three digits, or
// "10.5", in a face thickened for bold need the room.
constexpr std::array<Dimension, 5> dimensions{{
    {"Label4", "H=", {360, 2040, 255, 255}, "LabelA", {810, 2040, 405, 255}, {1, 3}},
    {"Label15", "B=", {360, 2280, 255, 255}, "LabelB", {840, 2280, 375, 255}, {4, 3}},
    {"Label6", "t=", {360, 2520, 255, 255}, "Labelt", {780, 2520, 435, 255}, {7, 4}, true},
    {"Label1", "r1=", {240, 2760, 375, 255}, "LabelR1", {840, 2760, 375, 255}, {11, 2}},
    {"Label3", "r2=", {240, 3000, 375, 255}, "LabelR2", {840, 3000, 375, 255}, {13, 3}},
}};

} // namespace

constinit const SectionDescriptor channel{
    .objectName = "frmChannel",
    .caption = "みぞ形鋼",
    .picture = ":/pictures/channel.svg",
    .picturePlace = {120, 240, 1215, 1380},
    .dimensionBox = {240, 1920, 1080, 1680},
    .rows = rows,
    .rowWidth = 20,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaField = {16, 5},
};

} // namespace tav::sections
