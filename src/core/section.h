#pragma once
// What one section window is made of, as plain data: its catalogue rows,
// how a row becomes a list caption and dimension labels, how the sectional
// area is found, and where its own controls stand. One generic window and
// one SectionCalculator serve every descriptor.

#include "place.h"

#include <span>
#include <string_view>

namespace tav {

// Characters of a catalogue row, positions counted from 1.
struct Field {
    int position;
    int length;
};

constexpr std::string_view cut(std::string_view row, Field f)
{
    return row.substr(static_cast<std::size_t>(f.position - 1), static_cast<std::size_t>(f.length));
}

// One piece of a list caption: fixed text, or a field of the row (blanks kept).
struct CaptionPiece {
    std::string_view text;
    Field field{0, 0};
};

constexpr CaptionPiece piece(int position, int length)
{
    return {{}, {position, length}};
}

// How a dimension label shows its field: the characters as written, blanks
// kept, or the number they hold divided by the field's divisor, as the text
// of a Single or of a Double.
enum class Shown { AsWritten, Single, Double };

// A dimension value label ("LabelA") with its static caption ("A=").
struct Dimension {
    std::string_view captionName;
    std::string_view caption;
    Place captionPlace;
    std::string_view valueName;
    Place valuePlace;
    Field field;
    bool smallFont = false; // 9 pt bold instead of 9.75 pt bold
    Shown shown = Shown::AsWritten;
    int divisor = 1; // the field counts mm / divisor (hundredths: 100)
};

// Computed area rule: the area in mm² from the dimension values, in the
// order of the descriptor's dimensions.
using AreaFormula = double (*)(std::span<const float> dimensions);

struct SectionDescriptor {
    std::string_view objectName{}; // "frmAngle"
    std::string_view caption{};    // window caption
    std::string_view picture{};    // resource path of the drawing
    Place picturePlace{};
    Place dimensionBox{}; // the thin lines around the dimension labels
    Place listPlace{1680, 720, 2655, 2040};
    double listPoints = 9.75;
    std::span<const std::string_view> rows{};
    std::size_t rowWidth{};
    std::span<const CaptionPiece> listCaption{};
    std::span<const Dimension> dimensions{};
    AreaFormula areaFormula = nullptr; // computed kind
    Field areaField{0, 0};             // read kind: the area in the row,
    int areaDivisor = 1;               // counting cm² / areaDivisor
    // 0: the user picks a material and may type the density (Combo1, TextHiju).
    // Otherwise the window has no material controls and every section is
    // steel of this density, a Double constant.
    double fixedDensity = 0;
    int unitMassDecimals = 3; // decimals of kg/m that LabelShitsu shows
};

} // namespace tav
