#pragma once
// The procedure of the pipe window: the section procedure with a material
// and a schedule chosen by option buttons, the wall thickness taken from the
// field of that material and schedule, and one check more before the weight.
//
//   material button -> choosePipeMaterial(material), then listflesh()
//   schedule button -> chooseSchedule(schedule), then listflesh()
//   List1  -> select(row)          -> D, t, area, unit mass, or NoData
//   Keisan -> calculate(length)    -> weight text or warning

#include "pipe.h"
#include "sectioncalculator.h"

namespace tav {

class PipeCalculator final : public SectionCalculator {
public:
    PipeCalculator(const PipeCatalogue& pipe, NumberFormat userFormat);

    PipeMaterial material() const { return m_material; }
    Schedule schedule() const { return m_schedule; }
    // The schedule buttons of the material that is on: those it has a field of its own for.
    bool scheduleEnabled(Schedule schedule) const;

    // A material starts from schedule 20.
    void choosePipeMaterial(PipeMaterial material);
    void chooseSchedule(Schedule schedule);
    // The list is built afresh: every result label "0", nothing selected.
    // The area and unit mass of the last pipe are kept.
    SelectionView listflesh();

    // A size without a thickness for the material and schedule is refused
    // with the labels cleared; the density text is not read.
    std::optional<SelectionView> select(std::size_t row, std::string_view densityText) override;
    WeightView calculate(std::string_view lengthText) const override;

private:
    const ThicknessField* thicknessField() const;
    SelectionView cleared();

    const PipeCatalogue& m_pipe;
    PipeMaterial m_material = PipeMaterial::SGP;
    Schedule m_schedule = Schedule::S20;
    // What LabelShitsu shows: "0" after a rebuilt list or a refused size,
    // while the unit mass of the last pipe is still held.
    std::string m_unitMassShown = "0";
};

} // namespace tav
