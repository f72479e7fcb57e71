// I-beams with tapered flanges: height H, flange width B, web thickness t,
// radii r1 and r2. Each row carries its sectional area, shown as written.

#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: H 1-3, B 4-6, t 7-10, r1 11-12, r2 13-16, area (cm²) 17-21.
constexpr std::array<std::string_view, 22> rows{
    " 75 75   5 7 3.515.18", "100 75   5 7 3.516.43", "125 75 5.5 9 4.520.45", "150 75 5.5 9 4.521.83",
    "150125 8.513 6.546.15", "180100   610   530.06", "200100   710   533.06", "200150   915 7.564.16",
    "230100 7.511 5.539.08", "250125 7.512   648.79", "250125  102110.570.73", "300150   812   661.58",
    "300150  1019 9.583.47", "30015011.52311.597.88", "350150   913 6.574.58", "350150  122512.5111.1",
    "400150  1017 8.591.73", "40015012.52713.5122.1", "450175  1119 9.5116.8", "450175  132713.5146.1",
    "600190  132512.5169.4", "600190  1638  19224.5",
};

constexpr std::array<CaptionPiece, 6> caption{CaptionPiece{"I"}, piece(1, 3),       CaptionPiece{"x"},
                                              piece(4, 3),       CaptionPiece{"x"}, piece(7, 4)};

constexpr std::array<Dimension, 5> dimensions{{
    {"Label4", "H=", {240, 2040, 255, 255}, "LabelA", {720, 2040, 495, 255}, {1, 3}},
    {"Label15", "B=", {240, 2280, 255, 255}, "LabelB", {720, 2280, 495, 255}, {4, 3}},
    {"Label6", "t=", {240, 2520, 255, 255}, "Labelt", {720, 2520, 495, 255}, {7, 4}, true},
    {"Label1", "r1=", {120, 2760, 375, 255}, "LabelR1", {720, 2760, 495, 255}, {11, 2}},
    {"Label3", "r2=", {120, 3000, 375, 255}, "LabelR2", {720, 3000, 495, 255}, {13, 4}},
}};

} // namespace

constinit const SectionDescriptor iBeam{
    .objectName = "frmIBeam",
    .caption = "Ｉ　形鋼",
    .picture = ":/pictures/ibeam.svg",
    .picturePlace = {120, 240, 1395, 1395},
    .dimensionBox = {120, 1920, 1200, 1680},
    .rows = rows,
    .rowWidth = 21,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaField = {17, 5},
};

} // namespace tav::sections
