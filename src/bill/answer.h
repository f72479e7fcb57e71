#pragma once
// What a calculator window shows for one set of choices, worked out by the
// same procedures the windows call: the command line's only arithmetic is
// adding up whole grams.

#include "core/pipe.h"
#include "core/plate.h"
#include "core/section.h"
#include "core/sectioncalculator.h"
#include "core/warnings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::bill {

// The density a section is weighed at: the window's start (SS400), a material
// picked from Combo1, or a text typed into TextHiju.
struct DensityChoice {
    enum class Kind { Default, Material, Typed } kind = Kind::Default;
    std::string text; // the material name or the typed density
};

// The pipe window's option buttons: the material, and the schedule where the
// material has schedules.
struct PipeChoice {
    PipeMaterial material = PipeMaterial::SGP;
    Schedule schedule = Schedule::S20;
};

struct SectionRequest {
    const SectionDescriptor* section = nullptr;
    std::size_t index = 0;
    DensityChoice density;
    std::optional<std::string> length;   // the text typed into TextNagasa
    const PipeCatalogue* pipe = nullptr; // with the pipe window's options
    PipeChoice pipeChoice;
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
    PreparedSection(const SectionDescriptor& section, std::size_t index, const DensityChoice& density,
                    const PipeCatalogue* pipe = nullptr, PipeChoice pipeChoice = {});
    // What the window shows before any calculation.
    const SectionAnswer& shown() const { return m_shown; }
    // The window's answer to one length.
    SectionAnswer weigh(const std::string& length) const;
    WeightView weight(std::string_view length) const { return m_calculator->calculate(length); }

private:
    std::unique_ptr<SectionCalculator> m_calculator;
    SectionAnswer m_shown;
};

// One variant of a plate window: the box texts by caption letters ("A",
// "D", "B1", "t" for the thickness); a box not named stays empty.
struct PlateRequest {
    const PlateDescriptor* plates = nullptr;
    std::size_t variant = 0; // 0 for the left column
    std::vector<std::pair<std::string, std::string>> texts;
    DensityChoice density;
};

struct PlateAnswer {
    // Every box of the variant with its text after the calculation (an
    // optional box rewritten to "0", the hole count to its whole number),
    // the thickness last as "t".
    std::vector<std::pair<std::string, std::string>> boxes;
    std::string density; // TextHiju
    std::optional<std::string> weight;
    std::int32_t grams = 0;
    std::optional<Warning> warning;
};

// The caption letters of a variant's boxes in order, "t" last.
std::vector<std::string> plateBoxLetters(const PlateVariant& variant);
PlateAnswer answerPlate(const PlateRequest& request);

// Pipe options as people write them: "SGP", "STPG" (or "STPG STPT"), "SUS"
// (or "SUS-TP"); schedules "5" to "160", "5S", "10S", "20S", "sch40".
std::optional<PipeMaterial> pipeMaterialNamed(std::string_view name);
std::optional<Schedule> scheduleNamed(std::string_view name);
// What is wrong with a choice, as the window would not allow it: a schedule
// under SGP, or one that the material's buttons do not offer.
// A material with an optional schedule after it ("STPG 40", "SUS-TP sch5S");
// true with the choice when a schedule was written.
std::optional<std::pair<PipeChoice, bool>> pipeChoiceNamed(std::string_view text);
// The option button's caption: "SGP", "STPG STPT", "SUS-TP".
std::string pipeMaterialCaption(PipeMaterial material);
// The schedule button's caption: "5" to "160".
std::string scheduleCaption(Schedule schedule);
std::optional<std::string> pipeChoiceProblem(const PipeCatalogue& pipe, PipeChoice choice, bool scheduleGiven);

// "A=" -> "A", "r1=" -> "r1".
std::string captionLetters(std::string_view caption);

} // namespace tav::bill
