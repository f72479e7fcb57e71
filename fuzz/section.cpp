// The section procedure of every catalogue window: any sequence of list
// selections (any position, also one past the list), material choices,
// calculations and returns, with any density and length texts, in any user
// format. After every step the checks of sectionchecks.h hold.
//
// Input: the catalogue and the user format, then steps: a step byte, then
// what the step needs (a list position in two bytes, texts up to a line end).

#include "sectionchecks.h"
#include "sections/catalogues.h"

#include <vector>

using namespace tav;

namespace {

// Every section window but the pipe's, whose own procedure fuzz/pipe.cpp
// walks; a catalogue added to the list is fuzzed here too.
const std::vector<const SectionDescriptor*>& catalogues()
{
    static const std::vector<const SectionDescriptor*> list = [] {
        std::vector<const SectionDescriptor*> others;
        for (const SectionDescriptor* s : sections::all)
            if (s != &sections::pipe.section)
                others.push_back(s);
        return others;
    }();
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const SectionDescriptor& section = *catalogues()[input.pick(catalogues().size())];
    const NumberFormat& format = fuzz::userFormats()[input.pick(fuzz::userFormats().size())];
    SectionCalculator calculator(section, format);
    fuzz::check(calculator.listCaptions().size() == section.rows.size(), "one list entry per catalogue row");

    for (int steps = 0; steps < 16 && !input.empty(); ++steps) {
        switch (input.pick(4)) {
        case 0: {
            const std::size_t row = input.pick(section.rows.size() + 2);
            const std::string_view density = input.text();
            fuzz::checkSelection(calculator, row, density, calculator.select(row, density), format);
            break;
        }
        case 1: {
            const std::string_view material = input.text();
            const std::string_view density = input.text();
            const MaterialView view = calculator.chooseMaterial(material, density);
            fuzz::check(view.density.has_value() == densityOf(material).has_value(),
                        "a material name puts its density into the box", material);
            fuzz::checkNumberText(view.unitMass, format, "the unit mass label shows a number");
            break;
        }
        case 2: {
            const std::string_view length = input.text();
            fuzz::checkWeight(calculator, length, calculator.calculate(length), format);
            break;
        }
        case 3:
            calculator.leave();
            fuzz::check(calculator.unitMass() == 0, "returning forgets the section");
            break;
        }
    }
    return 0;
}
