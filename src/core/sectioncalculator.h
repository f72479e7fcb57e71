#pragma once
// The procedure of a section window, free of any toolkit.
//
// The window passes in the texts the user typed (density, length) and shows
// the texts that come back; the calculator keeps the state between events:
// the chosen section's area and its unit mass at the density last read.
//
//   open   -> listCaptions()
//   List1  -> select(row, density text)        -> labels, area, unit mass
//   Combo1 -> chooseMaterial(name, density text) -> density text, unit mass
//   Keisan -> calculate(length text)            -> weight text or warning
//   End    -> leave()

#include "numbers.h"
#include "section.h"
#include "warnings.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tav {

struct SelectionView {
    std::string selected;                // LabelSentaku
    std::vector<std::string> dimensions; // one text per dimension label
    std::string area;                    // LabelDanmen
    std::string unitMass;                // LabelShitsu
    std::optional<Warning> warning;
};

struct MaterialView {
    std::optional<std::string> density; // the new TextHiju text, if the name matched
    std::string unitMass;               // LabelShitsu
    std::optional<Warning> warning;
};

struct WeightView {
    std::optional<std::string> weight; // TextKotae, when the calculation succeeded
    std::optional<Warning> warning;
    std::int32_t grams = 0; // the weight that the text shows, in whole grams
};

class SectionCalculator {
public:
    SectionCalculator(const SectionDescriptor& section, NumberFormat userFormat);
    virtual ~SectionCalculator() = default;

    const SectionDescriptor& section() const { return m_section; }
    std::vector<std::string> listCaptions() const;
    std::string listCaption(std::size_t row) const;

    // Row is a list position; one beyond the catalogue is ignored.
    virtual std::optional<SelectionView> select(std::size_t row, std::string_view densityText);
    MaterialView chooseMaterial(std::string_view materialText, std::string_view densityText);
    virtual WeightView calculate(std::string_view lengthText) const;
    void leave();

    float area() const { return m_area; }
    float unitMass() const { return m_unitMass; }

protected:
    const NumberFormat& format() const { return m_format; }
    // What a dimension label shows for its field of a row, and the value
    // that the area rule takes from it.
    struct Label {
        std::string text;
        float value = 0;
    };
    Label label(std::string_view row, const Dimension& d) const;
    // The steps after the dimension labels have their texts: the area rule
    // from the dimension values, then the unit mass at the density given.
    SelectionView show(std::size_t row, std::vector<std::string> labels, std::span<const float> values,
                       std::string_view densityText);

private:
    struct UnitMass {
        std::string text;
        std::optional<Warning> warning;
    };
    UnitMass updateUnitMass(std::string_view densityText);

    const SectionDescriptor& m_section;
    NumberFormat m_format;
    float m_area = 0;
    float m_unitMass = 0; // 0: no section chosen, or no usable density
    // Why the unit mass is 0 although a section is chosen, for the next calculation.
    std::optional<Warning> m_unitMassProblem;
};

} // namespace tav
