/*
 * Writes a total as kg, tonne and yen texts, or gives just the error when the weight or the yen
 * holds a whole unit.
 */
#include "totaltexts.h"

#include "core/numbers.h"
#include "core/warnings.h"

namespace tav::bill {

TotalTexts totalTexts(const Totals::Material& total)
{
    if (total.sum.tooLarge() || total.yen.tooLarge())
        return {{}, {}, {}, std::string(warningText(Warning::TooLarge))};
    return {gramsAsKg(total.sum.grams, {".", ","}),
            gramsAsTonnes(total.sum.grams, {".", ","}),
            total.pricedLines != 0 ? std::to_string(total.yen.grams) : std::string(),
            {}};
}

} // namespace tav::bill
