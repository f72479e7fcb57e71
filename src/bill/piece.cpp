#include "piece.h"

#include "core/materials.h"

#include <charconv>
#include <string_view>

namespace tav::bill {

namespace {

// The separators a bill's numbers are read with.
const NumberFormat billFormat{".", ","};

bool hasBlank(std::string_view text)
{
    return text.find_first_of(" \t") != std::string_view::npos ||
           text.find("\u3000") != std::string_view::npos; // the ideographic space
}

template <typename T> std::string shortest(T value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

} // namespace

std::string pieceNumber(std::string_view typed, const NumberFormat& user)
{
    const auto value = readNumber<double>(typed, user);
    if (!value)
        return std::string(typed);
    // A plate's boxes are words apart by blanks: a text with blanks is rewritten.
    if (!hasBlank(typed))
        if (const auto read = readNumber<double>(typed, billFormat); read && *read == *value)
            return std::string(typed);
    return shortest(*value);
}

std::string pieceDensity(std::string_view typed, const NumberFormat& user)
{
    const auto value = readDensity(typed, user);
    if (!value)
        return std::string(typed);
    // The bill takes a density in the material column in the built-in form only.
    if (!hasBlank(typed))
        if (const auto read = readNumber<float>(typed, builtInFormat()); read && *read == *value)
            return std::string(typed);
    return shortest(*value);
}

std::string pieceOptions(PipeChoice choice)
{
    std::string options = choice.material == PipeMaterial::SGP    ? "SGP"
                          : choice.material == PipeMaterial::STPG ? "STPG"
                                                                  : "SUS-TP";
    // SGP has no schedule buttons.
    if (choice.material != PipeMaterial::SGP)
        options += ' ' + scheduleCaption(choice.schedule);
    return options;
}

} // namespace tav::bill
