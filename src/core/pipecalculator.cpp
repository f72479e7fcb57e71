/*
 * Adds a material and a schedule to the section procedure. The two choices pick an entry of the
 * thickness table, select puts that entry's field in place of the second dimension, and the base
 * class's show works out area and unit mass. Changing a choice does not reset the labels by
 * itself; listflesh has to follow. m_unitMassShown records what the label says, so that calculate
 * refuses a mass that is no longer on display.
 */
#include "pipecalculator.h"

#include <algorithm>

namespace tav {

PipeCalculator::PipeCalculator(const PipeCatalogue& pipe, NumberFormat userFormat)
    : SectionCalculator(pipe.section, std::move(userFormat)), m_pipe(pipe)
{
}

bool PipeCalculator::scheduleEnabled(Schedule schedule) const
{
    // An entry without a schedule never equals a given one, so a material with only such an entry
    // has every button disabled.
    return std::ranges::any_of(
        m_pipe.thickness, [&](const ThicknessField& f) { return f.material == m_material && f.schedule == schedule; });
}

void PipeCalculator::choosePipeMaterial(PipeMaterial material)
{
    m_material = material;
    m_schedule = Schedule::S20;
}

void PipeCalculator::chooseSchedule(Schedule schedule)
{
    m_schedule = schedule;
}

const ThicknessField* PipeCalculator::thicknessField() const
{
    const auto found = std::ranges::find_if(m_pipe.thickness, [&](const ThicknessField& f) {
        // The first match in table order wins, and an entry without a schedule fits any.
        return f.material == m_material && (!f.schedule || f.schedule == m_schedule);
    });
    return found == m_pipe.thickness.end() ? nullptr : &*found;
}

SelectionView PipeCalculator::cleared()
{
    m_unitMassShown = "0";
    SelectionView view;
    view.dimensions.assign(section().dimensions.size(), "0");
    view.area = "0";
    view.unitMass = m_unitMassShown;
    return view;
}

SelectionView PipeCalculator::listflesh()
{
    return cleared();
}

std::optional<SelectionView> PipeCalculator::select(std::size_t row, std::string_view densityText)
{
    if (row >= section().rows.size())
        return std::nullopt;
    const std::string_view text = section().rows[row];
    const ThicknessField* field = thicknessField();
    if (!field || cut(text, field->field).find_first_not_of(' ') == std::string_view::npos) {
        SelectionView refused = cleared();
        refused.warning = Warning::NoData;
        return refused;
    }

    // Works on a copy, because the descriptor's own entry is constant and only field and divisor
    // depend on the choice.
    Dimension thickness = section().dimensions[1];
    thickness.field = field->field;
    thickness.divisor = field->divisor;
    std::vector<std::string> labels{label(text, section().dimensions[0]).text, label(text, thickness).text};
    // The ring is worked out from the figures as the labels show them.
    std::vector<float> values;
    for (const std::string& shown : labels)
        values.push_back(readNumber<float>(shown, format()).value_or(0.0f));

    SelectionView view = show(row, std::move(labels), values, densityText);
    m_unitMassShown = view.unitMass;
    return view;
}

WeightView PipeCalculator::calculate(std::string_view lengthText) const
{
    if (unitMass() == 0)
        return {std::nullopt, Warning::NoSection};
    // The unit mass of an earlier pipe, hidden behind a label that shows "0".
    if (m_unitMassShown == "0")
        return {std::nullopt, Warning::NoSection};
    return SectionCalculator::calculate(lengthText);
}

} // namespace tav
