#pragma once
// What a calculator window shows for one set of choices, worked out by the
// same procedures the windows call: the command line's only arithmetic is
// adding up whole grams.

#include "core/section.h"
#include "core/sectioncalculator.h"
#include "core/warnings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::cli {

// The density a section is weighed at: the window's start (SS400), a material
// picked from Combo1, or a text typed into TextHiju.
struct DensityChoice {
    enum class Kind { Default, Material, Typed } kind = Kind::Default;
    std::string text; // the material name or the typed density
};

struct SectionRequest {
    const SectionDescriptor* section = nullptr;
    std::size_t index = 0;
    DensityChoice density;
    std::optional<std::string> length; // the text typed into TextNagasa
};

struct SectionAnswer {
    std::string size;                                            // LabelSentaku
    std::vector<std::pair<std::string, std::string>> dimensions; // caption letters, label text
    std::string area;                                            // LabelDanmen
    std::string unitMass;                                        // LabelShitsu
    std::string density;                                         // TextHiju, empty without one
    std::optional<std::string> length;
    std::optional<std::string> weight; // TextKotae
    std::int32_t grams = 0;
    std::optional<Warning> warning; // the window's message, when it refused
};

SectionAnswer answerSection(const SectionRequest& request);

// A section with its material chosen and its entry selected, ready to weigh
// any number of lengths, as a window is between presses of 計算開始.
class PreparedSection {
public:
    PreparedSection(const SectionDescriptor& section, std::size_t index, const DensityChoice& density);
    // What the window shows before any calculation.
    const SectionAnswer& shown() const { return m_shown; }
    // The window's answer to one length.
    SectionAnswer weigh(const std::string& length) const;
    WeightView weight(std::string_view length) const { return m_calculator.calculate(length); }

private:
    SectionCalculator m_calculator;
    SectionAnswer m_shown;
};

// "A=" -> "A", "r1=" -> "r1".
std::string captionLetters(std::string_view caption);

} // namespace tav::cli
