#include "totaltexts.h"

#include "core/numbers.h"
#include "core/warnings.h"

namespace tav::bill {

std::string gramsAsTonnes(std::int64_t grams)
{
    if (grams == 0)
        return "0";
    std::string out;
    if (grams < 0)
        out += '-';
    const std::uint64_t magnitude = grams < 0 ? 0 - static_cast<std::uint64_t>(grams) : grams;
    out += std::to_string(magnitude / 1'000'000);
    std::string fraction = std::to_string(magnitude % 1'000'000);
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        out += '.' + fraction;
    return out;
}

TotalTexts totalTexts(const Totals::Material& total)
{
    if (total.sum.tooLarge() || total.yen.tooLarge())
        return {{}, {}, {}, std::string(warningText(Warning::TooLarge))};
    return {gramsAsKg(total.sum.grams, {".", ","}),
            gramsAsTonnes(total.sum.grams),
            total.pricedLines != 0 ? std::to_string(total.yen.grams) : std::string(),
            {}};
}

} // namespace tav::bill
