/*
 * Fills a SectionAnswer from a SectionCalculator, in the order a window would be used. The
 * constructor of PreparedSection sets the density and selects the entry once; weigh copies that
 * prepared answer and adds the result for one length. answerSection does both for a single
 * request, whose section pointer must not be null.
 */
#include "answer.h"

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
            // The start density stays when the calculator gives none for the material.
            if (const auto view = m_calculator.chooseMaterial(density.text, m_shown.density); view.density)
                m_shown.density = *view.density;
        } else if (density.kind == DensityChoice::Kind::Typed) {
            m_shown.density = density.text;
        }
    }
    const auto view = m_calculator.select(index, m_shown.density);
    // Without an entry the size, dimensions, area and unit mass stay empty and the warning tells
    // why; the density is already set.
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
    // The calculation's warning replaces the one copied from m_shown, also when it is empty.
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

} // namespace tav::cli
