// JIS rails: steel only, so no material choice. The rows hold every length
// in hundredths of a mm and the area in tenths of a cm²; the unit mass is
// shown to two decimals.

#include "catalogues.h"

namespace tav::sections {
namespace {

// Row: nominal kg/m 1-2, A 3-7, B 8-12, C 13-16, D 17-20, E 21-24, t 25-28
// (all in 0.01 mm), area 29-31 (0.1 cm²).
constexpr std::array<std::string_view, 11> rows{
    " 6 5080 5080254014292778 476 76", " 9 6350 6350321017483572 590114", "10 6667 6667341318263730 635126",
    "12 6985 6985381019853770 754158", "15 7937 7937428622224366 833193", "22 9366 93665080266950001072284",
    "3010795107956033309557551230383", "3712224122246271361264691349473", "4014000122006400410073501400520",
    "5015300127006500490074001500642", "6017400145006500490094901650775",
};

constexpr std::array<CaptionPiece, 3> caption{CaptionPiece{"JIS"}, piece(1, 2), CaptionPiece{"kgレール"}};

constexpr std::array<Dimension, 6> dimensions{{
    {"Label4", "A=", {240, 2040, 255, 255}, "LabelA", {600, 2040, 855, 255}, {3, 5}, false, Shown::Single, 100},
    {"Label15", "B=", {240, 2280, 255, 255}, "LabelB", {600, 2280, 855, 255}, {8, 5}, false, Shown::Double, 100},
    {"Label14", "C=", {240, 2520, 255, 255}, "LabelC", {600, 2520, 855, 255}, {13, 4}, true, Shown::Double, 100},
    {"Label1", "D=", {120, 2760, 375, 255}, "LabelD", {600, 2760, 855, 255}, {17, 4}, false, Shown::Single, 100},
    {"Label3", "E=", {120, 3000, 375, 255}, "LabelE", {600, 3000, 855, 255}, {21, 4}, false, Shown::Single, 100},
    {"Label6", "t=", {240, 3240, 255, 255}, "Labelt", {600, 3240, 855, 255}, {25, 4}, false, Shown::Single, 100},
}};

} // namespace

constinit const SectionDescriptor rail{
    .objectName = "frmRail",
    .caption = "レール(JIS)",
    .picture = ":/pictures/rail.svg",
    .picturePlace = {120, 120, 1395, 1605},
    .dimensionBox = {120, 1920, 1440, 1680},
    .rows = rows,
    .rowWidth = 31,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaField = {29, 3},
    .areaDivisor = 10,
    .fixedDensity = 7.85,
    .unitMassDecimals = 2,
};

} // namespace tav::sections
