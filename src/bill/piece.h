#pragma once
// The texts of a bill line for a piece a calculator window has just
// weighed: what the user typed, under the user's separators, written so that
// the bill reads the very same values from them and weighs the same grams.

#include "answer.h"
#include "core/numbers.h"

#include <string>
#include <string_view>

namespace tav::bill {

// A Double the window read from `typed` under `user`: the text itself where
// the bill reads the same value from it, otherwise the shortest text that
// gives that value back.
std::string pieceNumber(std::string_view typed, const NumberFormat& user);

// The density box's text as the material column holds a typed density: read
// as a Single, as the windows read densities.
std::string pieceDensity(std::string_view typed, const NumberFormat& user);

// The pipe window's option buttons: "SGP", "STPG 40", "SUS-TP 5".
std::string pieceOptions(PipeChoice choice);

} // namespace tav::bill
