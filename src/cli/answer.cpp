#include "answer.h"

#include "core/materials.h"
#include "core/platecalculator.h"

#include <algorithm>

namespace tav::cli {

namespace {

// Scripts read the answers, so they are written the same way everywhere:
// the Japanese desktop's "." and ",", whatever the locale.
const NumberFormat scriptFormat{".", ","};

} // namespace

std::string captionLetters(std::string_view caption)
{
    if (!caption.empty() && caption.back() == '=')
        caption.remove_suffix(1);
    return std::string(caption);
}

PreparedSection::PreparedSection(const SectionDescriptor& section, std::size_t index, const DensityChoice& density)
    : m_calculator(section, scriptFormat)
{
    // The window's order: the material (or typed density) first, then the entry.
    if (section.fixedDensity == 0) {
        m_shown.density = "7.85";
        if (density.kind == DensityChoice::Kind::Material) {
            if (const auto view = m_calculator.chooseMaterial(density.text, m_shown.density); view.density)
                m_shown.density = *view.density;
        } else if (density.kind == DensityChoice::Kind::Typed) {
            m_shown.density = density.text;
        }
    }
    const auto view = m_calculator.select(index, m_shown.density);
    if (!view) {
        m_shown.warning = Warning::NoSection;
        return;
    }
    m_shown.size = view->selected;
    for (std::size_t i = 0; i < section.dimensions.size(); ++i)
        m_shown.dimensions.emplace_back(captionLetters(section.dimensions[i].caption), view->dimensions[i]);
    m_shown.area = view->area;
    m_shown.unitMass = view->unitMass;
    m_shown.warning = view->warning;
}

SectionAnswer PreparedSection::weigh(const std::string& length) const
{
    SectionAnswer answer = m_shown;
    answer.length = length;
    const WeightView view = m_calculator.calculate(length);
    answer.warning = view.warning;
    answer.weight = view.weight;
    answer.grams = view.grams;
    return answer;
}

SectionAnswer answerSection(const SectionRequest& request)
{
    const PreparedSection prepared(*request.section, request.index, request.density);
    return request.length ? prepared.weigh(*request.length) : prepared.shown();
}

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
    texts.boxes.resize(letters.size() - 1);
    for (const auto& [name, text] : request.texts) {
        const auto at = std::find(letters.begin(), letters.end(), name) - letters.begin();
        if (static_cast<std::size_t>(at) + 1 == letters.size())
            texts.thickness = text;
        else if (static_cast<std::size_t>(at) < texts.boxes.size())
            texts.boxes[static_cast<std::size_t>(at)] = text;
    }
    // The window's order: the material sets the density box, then 計算開始.
    PlateAnswer answer;
    answer.density = "7.85";
    if (request.density.kind == DensityChoice::Kind::Material) {
        if (const auto density = densityOf(request.density.text))
            answer.density = *density;
    } else if (request.density.kind == DensityChoice::Kind::Typed) {
        answer.density = request.density.text;
    }
    texts.density = answer.density;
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

} // namespace tav::cli
