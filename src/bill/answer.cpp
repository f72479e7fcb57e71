/*
 * Answers weighing requests by driving the core calculators in the order a window would: material
 * or density first, then the entry, then the length. PreparedSection keeps the calculator together
 * with the answer as it stands before any length, so one preparation serves many calls of weigh;
 * answerSection wraps it for a single request. answerPlate does the same work for plates in one
 * call. The remaining functions turn written names into pipe materials and schedules and back, and
 * check a choice against the catalogue.
 */
#include "answer.h"

#include "core/materials.h"
#include "core/pipecalculator.h"
#include "core/platecalculator.h"

#include <algorithm>

namespace tav::bill {

namespace {

// Scripts read the answers, so they are written the same way everywhere:
// the Japanese desktop's "." and ",", whatever the locale.
const NumberFormat scriptFormat{".", ","};

} // namespace

// Drops one trailing "=" at most; a caption without it comes back unchanged. The test for empty
// has to precede back().
std::string captionLetters(std::string_view caption)
{
    if (!caption.empty() && caption.back() == '=')
        caption.remove_suffix(1);
    return std::string(caption);
}

// With `pipe`, the calculator is built from the catalogue, yet the fixed density and the dimension
// captions still come from `section`, so both must describe the same product.
PreparedSection::PreparedSection(const SectionDescriptor& section, std::size_t index, const DensityChoice& density,
                                 const PipeCatalogue* pipe, PipeChoice pipeChoice)
{
    if (pipe) {
        // The window's clicks: the material (which resets the schedule to
        // 20), then the schedule; each rebuilds the list.
        auto calculator = std::make_unique<PipeCalculator>(*pipe, scriptFormat);
        calculator->choosePipeMaterial(pipeChoice.material);
        calculator->listflesh();
        // A schedule the material does not offer is passed over without a warning, and the one set
        // by the material stays. pipeChoiceProblem is the function that reports it.
        if (calculator->scheduleEnabled(pipeChoice.schedule)) {
            calculator->chooseSchedule(pipeChoice.schedule);
            calculator->listflesh();
        }
        m_calculator = std::move(calculator);
    } else {
        m_calculator = std::make_unique<SectionCalculator>(section, scriptFormat);
    }

    // The window's order: the material (or typed density) first, then the entry.
    if (section.fixedDensity == 0) {
        // Reached only without a fixed density; with one, the request's density is ignored and the
        // shown text stays empty. A material that yields no density leaves 7.85 standing.
        m_shown.density = "7.85";
        if (density.kind == DensityChoice::Kind::Material) {
            if (const auto view = m_calculator->chooseMaterial(density.text, m_shown.density); view.density)
                m_shown.density = *view.density;
        } else if (density.kind == DensityChoice::Kind::Typed) {
            m_shown.density = density.text;
        }
    }
    // Without a view the answer holds just the density and the warning, and weigh will return it
    // with no weight.
    const auto view = m_calculator->select(index, m_shown.density);
    if (!view) {
        m_shown.warning = Warning::NoSection;
        return;
    }
    m_shown.size = view->selected;
    // Captions and values are paired by index, so the view needs a value for each dimension of the
    // section.
    for (std::size_t i = 0; i < section.dimensions.size(); ++i)
        m_shown.dimensions.emplace_back(captionLetters(section.dimensions[i].caption), view->dimensions[i]);
    m_shown.area = view->area;
    m_shown.unitMass = view->unitMass;
    m_shown.warning = view->warning;
}

// Fills in a copy of m_shown, so one length leaves nothing behind for the next.
SectionAnswer PreparedSection::weigh(const std::string& length) const
{
    SectionAnswer answer = m_shown;
    answer.length = length;
    // A choice the window already refused (a size without data, a density
    // that is no number) is the answer; calculating would only repeat it.
    if (answer.warning)
        return answer;
    const WeightView view = m_calculator->calculate(length);
    answer.warning = view.warning;
    answer.weight = view.weight;
    answer.grams = view.grams;
    return answer;
}

// The section must not be null; the pipe may be. Without a length the weight stays unset.
SectionAnswer answerSection(const SectionRequest& request)
{
    const PreparedSection prepared(*request.section, request.index, request.density, request.pipe, request.pipeChoice);
    return request.length ? prepared.weigh(*request.length) : prepared.shown();
}

namespace {

// Drops blanks and raises only a to z, so "sus-tp sch5s" becomes "SUS-TPSCH5S". Other bytes pass
// unchanged, whatever the locale.
std::string upper(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ')
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

// Read in both directions, text to schedule and back. pipeChoiceProblem lists the offered
// schedules in this order, so keep it ascending.
constexpr std::pair<std::string_view, Schedule> schedules[] = {
    {"5", Schedule::S5},     {"10", Schedule::S10},   {"20", Schedule::S20},   {"30", Schedule::S30},
    {"40", Schedule::S40},   {"60", Schedule::S60},   {"80", Schedule::S80},   {"100", Schedule::S100},
    {"120", Schedule::S120}, {"140", Schedule::S140}, {"160", Schedule::S160},
};

} // namespace

// The caption "STPG STPT" is met as "STPGSTPT", because upper has removed the blank.
std::optional<PipeMaterial> pipeMaterialNamed(std::string_view name)
{
    const std::string n = upper(name);
    if (n == "SGP")
        return PipeMaterial::SGP;
    if (n == "STPG" || n == "STPGSTPT" || n == "STPT")
        return PipeMaterial::STPG;
    if (n == "SUS" || n == "SUS-TP" || n == "SUSTP")
        return PipeMaterial::SUS;
    return std::nullopt;
}

// "sch 10s" becomes "SCH10S", then "10S", then "10". "40S" keeps its S and finds nothing. The
// material is not known here, so "5S" is accepted for any of them.
std::optional<Schedule> scheduleNamed(std::string_view name)
{
    std::string n = upper(name);
    if (n.starts_with("SCH"))
        n.erase(0, 3);
    // Under SUS-TP the buttons 5, 10 and 20 are the schedules 5S, 10S and 20S.
    if (n == "5S" || n == "10S" || n == "20S")
        n.pop_back();
    for (const auto& [text, schedule] : schedules)
        if (n == text)
            return schedule;
    return std::nullopt;
}

// "sus-tp sch5s" matches SUS-TP, and the rest, "SCH5S", gives S5 with true. "STPG" alone gives S20
// with false. The first name that fits decides: if its rest is no schedule, no shorter name is
// tried.
std::optional<std::pair<PipeChoice, bool>> pipeChoiceNamed(std::string_view text)
{
    const std::string n = upper(text);
    // Longest names first, so that "STPGSTPT40" is not read as STPG and "STPT40".
    constexpr std::string_view names[] = {"STPGSTPT", "SUS-TP", "SUSTP", "STPG", "STPT", "SUS", "SGP"};
    for (const std::string_view name : names) {
        if (!std::string_view(n).starts_with(name))
            continue;
        // Dereferenced unchecked, so each entry of names must also be known to pipeMaterialNamed.
        PipeChoice choice{*pipeMaterialNamed(name), Schedule::S20};
        const std::string_view rest = std::string_view(n).substr(name.size());
        if (rest.empty())
            return std::pair{choice, false};
        const auto schedule = scheduleNamed(rest);
        if (!schedule)
            return std::nullopt;
        choice.schedule = *schedule;
        return std::pair{choice, true};
    }
    return std::nullopt;
}

// pipeMaterialNamed reads each of these captions back to the same material.
std::string pipeMaterialCaption(PipeMaterial material)
{
    switch (material) {
    case PipeMaterial::SGP:
        return "SGP";
    case PipeMaterial::STPG:
        return "STPG STPT";
    case PipeMaterial::SUS:
        return "SUS-TP";
    }
    return {};
}

// Gives the bare number even under SUS-TP: S5 is "5", not "5S".
std::string scheduleCaption(Schedule schedule)
{
    for (const auto& [text, s] : schedules)
        if (s == schedule)
            return std::string(text);
    return {};
}

// Returns nothing when the choice is fine. SGP is settled first, since its choice still carries
// the default S20, which counts only if it was written. For the other materials that default is
// checked too.
std::optional<std::string> pipeChoiceProblem(const PipeCatalogue& pipe, PipeChoice choice, bool scheduleGiven)
{
    PipeCalculator calculator(pipe, scriptFormat);
    calculator.choosePipeMaterial(choice.material);
    if (choice.material == PipeMaterial::SGP)
        return scheduleGiven ? std::optional<std::string>("SGP にスケジュールはありません。") : std::nullopt;
    if (calculator.scheduleEnabled(choice.schedule))
        return std::nullopt;
    std::string offered;
    for (const auto& [text, schedule] : schedules)
        if (calculator.scheduleEnabled(schedule))
            offered += (offered.empty() ? "" : ", ") + std::string(text);
    return "この材質にないスケジュールです（" + offered + "）";
}

// Required boxes come first, then the optional ones. answerPlate uses these positions as box
// indexes, so the order must be the calculator's.
std::vector<std::string> plateBoxLetters(const PlateVariant& variant)
{
    std::vector<std::string> letters;
    for (const auto* boxes : {&variant.required, &variant.optional})
        for (const PlateBox& box : *boxes)
            letters.push_back(captionLetters(box.caption));
    letters.emplace_back("t");
    return letters;
}

PlateAnswer answerPlate(const PlateRequest& request)
{
    const std::vector<std::string> letters = plateBoxLetters(request.plates->variants.at(request.variant));
    PlateTexts texts;
    // One less than the letters, as "t" has its own field.
    texts.boxes.resize(letters.size() - 1);
    for (const auto& [name, text] : request.texts) {
        // With the letters A, B, t, the name "B" gives 1 and fills boxes[1]; "t" gives 2, and 2 +
        // 1 = 3 marks the thickness. An unknown name gives 3 and is dropped. For a name given
        // twice the later text wins.
        const auto at = std::find(letters.begin(), letters.end(), name) - letters.begin();
        if (static_cast<std::size_t>(at) + 1 == letters.size())
            texts.thickness = text;
        else if (static_cast<std::size_t>(at) < texts.boxes.size())
            texts.boxes[static_cast<std::size_t>(at)] = text;
    }
    // The window's order: the material sets the density box, then 計算開始.
    PlateAnswer answer;
    answer.density = "7.85";
    // An unknown material keeps 7.85. A typed text is passed on unchecked, and the calculator
    // judges it.
    if (request.density.kind == DensityChoice::Kind::Material) {
        if (const auto density = densityOf(request.density.text))
            answer.density = *density;
    } else if (request.density.kind == DensityChoice::Kind::Typed) {
        answer.density = request.density.text;
    }
    texts.density = answer.density;
    // Goes back into the answer as it was given; the boxes of the view are matched only to the
    // letters from the front.
    const std::string thickness = texts.thickness;

    const PlateView view = PlateCalculator(*request.plates, scriptFormat).calculate(request.variant, texts);
    for (std::size_t i = 0; i < view.boxes.size(); ++i)
        answer.boxes.emplace_back(letters[i], view.boxes[i]);
    answer.boxes.emplace_back("t", thickness);
    answer.weight = view.weight;
    answer.grams = view.grams;
    answer.warning = view.warning;
    return answer;
}

} // namespace tav::bill
