// The pipe window's field table: any sequence of material and schedule
// buttons, selections (any position, also past the list), calculations and
// returns. A size is refused exactly when the table has no thickness for the
// material and schedule that are on, or the row has none there; otherwise
// the wall is thinner than half the outside diameter and the frame's checks
// hold. A weight never comes from a pipe whose labels show "0".
//
// Input: the user format, then steps: a step byte and what the step needs
// (a button, a list position, a length text up to a line end).

#include "core/pipecalculator.h"
#include "sectionchecks.h"
#include "sections/catalogues.h"

using namespace tav;
using fuzz::check;

namespace {

constexpr std::size_t schedules = static_cast<std::size_t>(Schedule::S160) + 1;

const ThicknessField* fieldOf(PipeMaterial material, Schedule schedule)
{
    for (const ThicknessField& f : sections::pipe.thickness)
        if (f.material == material && (!f.schedule || f.schedule == schedule))
            return &f;
    return nullptr;
}

void checkPipe(const PipeCalculator& pipe, std::size_t row, const std::optional<SelectionView>& view,
               const NumberFormat& format)
{
    const SectionDescriptor& section = sections::pipe.section;
    check(view.has_value() == (row < section.rows.size()), "a row is selected exactly when the list has it");
    if (!view)
        return;
    const ThicknessField* field = fieldOf(pipe.material(), pipe.schedule());
    const bool data = field && cut(section.rows[row], field->field).find_first_not_of(' ') != std::string_view::npos;
    if (!data) {
        check(view->warning == Warning::NoData, "a size without a thickness here is refused");
        check(view->area == "0" && view->unitMass == "0" &&
                  std::ranges::all_of(view->dimensions, [](const std::string& t) { return t == "0"; }),
              "a refused size clears the labels");
        return;
    }
    check(!field->schedule || pipe.scheduleEnabled(pipe.schedule()), "a thickness only under a button that is on");
    fuzz::checkSelection(pipe, row, {}, view, format);
    check(!view->warning, "a pipe of the table has its unit mass");
    const double d = *readNumber<double>(view->dimensions[0], format);
    const float t = *readNumber<float>(view->dimensions[1], format);
    const double figure = *readNumber<double>(cut(section.rows[row], field->field), builtInFormat());
    check(t == toSingle(figure / field->divisor), "t is the field of the material and schedule");
    check(t > 0 && 2 * t < d, "the wall is thinner than half the outside diameter");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const NumberFormat& format = fuzz::userFormats()[input.pick(fuzz::userFormats().size())];
    PipeCalculator pipe(sections::pipe, format);
    bool shownZero = true; // LabelShitsu shows "0": nothing to weigh

    for (int steps = 0; steps < 24 && !input.empty(); ++steps) {
        switch (input.pick(5)) {
        case 0:
            pipe.choosePipeMaterial(static_cast<PipeMaterial>(input.pick(3)));
            check(pipe.schedule() == Schedule::S20, "a material starts from schedule 20");
            pipe.listflesh();
            shownZero = true;
            break;
        case 1:
            pipe.chooseSchedule(static_cast<Schedule>(input.pick(schedules)));
            pipe.listflesh();
            shownZero = true;
            break;
        case 2: {
            const std::size_t row = input.pick(sections::pipe.section.rows.size() + 2);
            const std::optional<SelectionView> view = pipe.select(row, {});
            checkPipe(pipe, row, view, format);
            if (view)
                shownZero = view->unitMass == "0";
            break;
        }
        case 3: {
            const std::string_view length = input.text();
            const WeightView view = pipe.calculate(length);
            if (shownZero)
                check(!view.weight && view.warning == Warning::NoSection, "no weight while the unit mass shows 0");
            else
                fuzz::checkWeight(pipe, length, view, format);
            break;
        }
        case 4:
            pipe.leave();
            break;
        }
    }
    return 0;
}
