// Round bars: the row is the diameter D; the area is that of the full circle.

#include "areas.h"
#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: D 1-3.
constexpr std::array<std::string_view, 42> rows{
    "  6", "  8", " 12", " 13", " 16", " 19", " 22", " 25", " 28", " 32", " 36", " 38", " 42", " 44",
    " 46", " 48", " 50", " 55", " 60", " 65", " 70", " 75", " 80", " 85", " 90", " 95", "100", "105",
    "110", "115", "120", "125", "130", "135", "140", "145", "150", "160", "170", "180", "190", "200",
};

// Characters 1 to 3 of a row, its whole width, follow the φ.
constexpr std::array<CaptionPiece, 2> caption{CaptionPiece{"φ"}, piece(1, 3)};

constexpr std::array<Dimension, 1> dimensions{{
    {"Label4", "D=", {240, 2040, 255, 255}, "LabelD", {600, 2040, 615, 255}, {1, 3}},
}};

// The formula receives the values in the order of dimensions, so d[0] is D, the only one.
double area(std::span<const float> d)
{
    // Dividing by 2.0 carries the float on as a double. D = 100 gives r = 50 and an area of 2500π,
    // about 7854.
    const double r = d[0] / 2.0;
    return std::pow(r, 2) * pi;
}

} // namespace

// The rows hold no area, so areaFormula supplies it; rowWidth must stay equal to the rows' length.
constinit const SectionDescriptor roundBar{
    .objectName = "frmMB",
    .caption = "丸鋼",
    .picture = ":/pictures/roundbar.svg",
    .picturePlace = {120, 240, 1110, 1095},
    .dimensionBox = {120, 1920, 1200, 1680},
    .listPlace = {1680, 720, 2655, 2010},
    .rows = rows,
    .rowWidth = 3,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaFormula = area,
};

} // namespace tav::sections
