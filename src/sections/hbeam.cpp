// H-beams: height H, flange width B, web t1, flange t2, fillet radius r.
// The area is computed from the five dimensions.

#include "areas.h"
#include "catalogues.h"

#include <cmath>

namespace tav::sections {
namespace {

// Row: H 1-3, B 4-6, t1 7-9, t2 10-12, r 13-14.
constexpr std::array<std::string_view, 93> rows{
    "100 50  4  6 7", "100 50  5  7 8", "100100  5  7 8", "100100  6  810", "125 604.56.5 8", "125 60  6  8 9",
    "1251256.5  910", "150 75  5  7 8", "148100  6  911", "150150  7 1011", "175 90  5  8 9", "1691255.5  812",
    "1751757.5 1112", "198 994.5  711", "2001005.5  811", "194150  6  913", "1961996.5 1013", "200200  8 1213",
    "200204 12 1213", "208202 10 1613", "248124  5  812", "250125  6  912", "244175  7 1116", "244252 11 1116",
    "248249  8 1316", "250250  9 1416", "250255 14 1416", "2981495.5  813", "3001506.5  913", "3041506.5 1113",
    "3061517.5 1213", "294200  8 1218", "298201  9 1418", "294302 12 1218", "298299  9 1418", "300300 10 1518",
    "300305 15 1518", "304301 11 1718", "346174  6  914", "350175  7 1114", "336249  8 1220", "340250  9 1420",
    "338351 13 1320", "344348 10 1620", "344354 16 1620", "350350 12 1920", "350357 19 1920", "356352 14 2220",
    "396199  7 1116", "400200  8 1316", "404201  9 1516", "386299  9 1422", "390300 10 1622", "388402 15 1522",
    "394398 11 1822", "394405 18 1822", "400400 13 2122", "400408 21 2122", "406403 16 2422", "414405 18 2822",
    "428407 20 3522", "458417 30 5022", "498432 45 7022", "446199  8 1218", "450200  9 1418", "434299 10 1524",
    "440300 11 1824", "496199  9 1420", "500200 10 1620", "506201 11 1920", "482300 11 1526", "488300 11 1826",
    "546199  9 1422", "550200 10 1622", "554201 11 1822", "560202 12 2122", "564203 13 2322", "596199 10 1522",
    "600200 11 1722", "606201 12 2022", "612202 13 2322", "582300 12 1728", "588300 12 2028", "594302 14 2328",
    "692300 13 2028", "700300 13 2428", "708302 15 2828", "792300 14 2228", "800300 14 2628", "808302 16 3028",
    "890299 15 2328", "900300 16 2828", "912302 18 3428",
};

constexpr std::array<CaptionPiece, 8> caption{CaptionPiece{"H"}, piece(1, 3), CaptionPiece{"x"}, piece(4, 3),
                                              CaptionPiece{"x"}, piece(7, 3), CaptionPiece{"/"}, piece(10, 3)};

// LabelH and LabelB reach a little further left than the others: three
// digits in a face thickened for bold need the room.
constexpr std::array<Dimension, 5> dimensions{{
    {"Label4", "H=", {360, 2040, 255, 255}, "LabelH", {810, 2040, 405, 255}, {1, 3}},
    {"Label15", "B=", {360, 2280, 255, 255}, "LabelB", {810, 2280, 405, 255}, {4, 3}},
    {"Label6", "t1=", {240, 2520, 375, 255}, "Labelt1", {840, 2520, 375, 255}, {7, 3}, true},
    {"Label16", "t2=", {240, 2760, 375, 255}, "Labelt2", {840, 2760, 375, 255}, {10, 3}, true},
    {"Label1", "r=", {240, 3000, 375, 255}, "LabelR", {840, 3000, 375, 255}, {13, 2}},
}};

// Web and flanges, plus the four fillets between them, (4 - pi) r² in all.
double area(std::span<const float> d)
{
    const double h = d[0], b = d[1], t1 = d[2], t2 = d[3], r = d[4];
    const double webAndFlanges = toSingle((h - 2 * t2) * t1 + 2 * b * t2);
    const double fillets = toSingle(std::pow(2 * r, 2) - std::pow(r, 2) * pi);
    return webAndFlanges + fillets;
}

} // namespace

constinit const SectionDescriptor hBeam{
    .objectName = "frmHBeam",
    .caption = "Ｈ　形鋼",
    .picture = ":/pictures/hbeam.svg",
    .picturePlace = {120, 240, 1395, 1410},
    .dimensionBox = {120, 1920, 1200, 1680},
    .rows = rows,
    .rowWidth = 14,
    .listCaption = caption,
    .dimensions = dimensions,
    .areaFormula = area,
};

} // namespace tav::sections
