// Steel pipes: 27 nominal sizes, each row with the outside diameter and a
// wall thickness per pipe material and schedule. The area is that of the
// ring between the outside diameter and the bore.

#include "catalogues.h"

#include "core/numbers.h"

#include <array>

namespace tav::sections {
namespace {

// Row: every field a right-aligned integer, all blanks where there is no pipe.
//   D (0.1 mm) 1-4, nominal size 5-7, SGP 8-9,
//   STPG STPT schedules 10 10-11, 20 12-14, 30 15-17, 40 18-20, 60 21-23,
//     80 24-26, 100 27-29, 120 30-32, 140 33-35, 160 36-38 (0.1 mm),
//   SUS-TP schedules 5S 39-41, 10S 42-44 (0.01 mm), 20S 45-46, 40 47-49 (0.1 mm).
constexpr std::array<std::string_view, 27> rows{
    " 105  620         17 22 24            10012015 17", " 138  823         22 24 30            12016520 22",
    " 173 1023         23 28 32            12016520 23", " 217 1528         28 32 37          4716521025 28",
    " 272 2028         29 34 39          5516521025 29", " 340 2532         34 39 45          6416528030 34",
    " 427 3235         36 45 49          6416528030 36", " 486 4035         37 45 51          7116528030 37",
    " 605 5038   32    39 49 55          8716528035 39", " 763 6542   45    52 60 70          9521030035 52",
    " 891 8042   45    55 66 76         11121030040 55", "1016 9042   45    57 70 81         12721030040 57",
    "114310045   49    60 71 86   111   13521030040 60", "139812545   51    66 81 95   127   15928034050 66",
    "165215050   55    71 93110   143   18228034050 71", "190717553                                        ",
    "216320058   64 70 8210312715118220623028040065 82", "241822562                                        ",
    "267425066   64 78 9312715118221425428634040065 93", "318530069   64 8410314317421425428633340045065103",
    "35563507964 79 95111151190238278318357        111", "40644007964 79 95127167214267309365405        127",
    "45724507964 79111143190238294349397452        143", "50805007964 95127151206262325381444500        151",
    "5588550  64 95127159                             ", "6096600  64 95143                                ",
    "6604650  79127                                   ",
};

constexpr std::array<CaptionPiece, 2> caption{piece(5, 3), CaptionPiece{"A"}};

// D in 0.1 mm; t by the material and schedule that are on, from the table
// below (SGP's field here, as at the start).
constexpr std::array<Dimension, 2> dimensions{{
    {"Label4", "D=", {240, 2040, 255, 255}, "LabelD", {600, 2040, 615, 255}, {1, 4}, false, Shown::Single, 10},
    {"Label3", "t=", {240, 2280, 255, 255}, "Labelt", {600, 2280, 615, 255}, {8, 2}, false, Shown::Single, 10},
}};

using enum PipeMaterial;
using enum Schedule;
constexpr std::optional<Schedule> anySchedule;

// SUS-TP has no fields of its own for schedules 80, 120 and 160: it shares
// those of STPG STPT.
constexpr std::array<ThicknessField, 18> thickness{{
    {SGP, anySchedule, {8, 2}, 10},
    {STPG, S10, {10, 2}, 10},
    {STPG, S20, {12, 3}, 10},
    {STPG, S30, {15, 3}, 10},
    {STPG, S40, {18, 3}, 10},
    {STPG, S60, {21, 3}, 10},
    {STPG, S80, {24, 3}, 10},
    {STPG, S100, {27, 3}, 10},
    {STPG, S120, {30, 3}, 10},
    {STPG, S140, {33, 3}, 10},
    {STPG, S160, {36, 3}, 10},
    {SUS, S5, {39, 3}, 100},
    {SUS, S10, {42, 3}, 100},
    {SUS, S20, {45, 2}, 10},
    {SUS, S40, {47, 3}, 10},
    {SUS, S80, {24, 3}, 10},
    {SUS, S120, {30, 3}, 10},
    {SUS, S160, {36, 3}, 10},
}};

// The outer disc less the bore, b the outer radius.
double ring(std::span<const float> d)
{
    const double b = d[0] / 2.0, t = d[1];
    return pi * (b * b) - pi * ((b - t) * (b - t));
}

} // namespace

constinit const PipeCatalogue pipe{
    .section =
        {
            .objectName = "frmPipe",
            .caption = "各種パイプ",
            .picture = ":/pictures/pipe.svg",
            .picturePlace = {120, 240, 1215, 1095},
            .dimensionBox = {120, 1920, 1200, 1680},
            .listPlace = {1680, 720, 1095, 2040},
            .listPoints = 9,
            .rows = rows,
            .rowWidth = 49,
            .listCaption = caption,
            .dimensions = dimensions,
            .areaFormula = ring,
            .fixedDensity = 7.85,
        },
    .thickness = thickness,
};

} // namespace tav::sections
