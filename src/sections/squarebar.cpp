// Square bars: the row is the side A; the area is that of the full square.

#include "catalogues.h"

#include <cmath>

namespace tav::sections {
namespace {

// Row: A 1-3.
constexpr std::array<std::string_view, 24> rows{
    "  8", "  9", " 12", " 13", " 16", " 19", " 22", " 25", " 28", " 32", " 38", " 44",
    " 50", " 55", " 65", " 75", " 90", "100", "110", "120", "130", "140", "150", "160",
};

constexpr std::array<CaptionPiece, 2> caption{CaptionPiece{"□"}, piece(1, 3)};

constexpr std::array<Dimension, 1> dimensions{{
    {"Label4", "A=", {240, 2040, 255, 255}, "LabelA", {600, 2040, 615, 255}, {1, 3}},
}};

double area(std::span<const float> d)
{
    return std::pow(double(d[0]), 2);
}

} // namespace

constinit const SectionDescriptor squareBar{
    .objectName = "frmKB",
    .caption = "角鋼",
    .picture = ":/pictures/squarebar.svg",
    .picturePlace = {360, 360, 795, 1005},
    .dimensionBox = {120, 1920, 1200, 1680},
    .listPlace = {1680, 720, 2655, 2010},
    .rows = rows,
    .rowWidth = 3,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaFormula = area,
};

} // namespace tav::sections
