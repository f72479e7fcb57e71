#pragma once
// Small text helpers of the bill: blanks trimmed, a user's text cut short for
// a message without splitting a character, and the plate boxes of a size
// column ("D=500 A=200 t=20").

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav::bill {

// Without leading and trailing blanks and tabs.
std::string_view trimmed(std::string_view text);

// A user's text as a message repeats it: at most `characters` characters,
// then "…"; never cut inside a UTF-8 sequence.
std::string echoed(std::string_view text, std::size_t characters = 40);

// The length of the UTF-8 sequence that begins `text`, 0 when none does
// (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t utf8SequenceLength(std::string_view text);
// True when all of `text` is UTF-8.
bool isUtf8(std::string_view text);

// One "NAME=TEXT" word: the box named and its text, when NAME is one of
// `letters` (the box letters of a plate variant, "t" for the thickness).
std::optional<std::pair<std::string, std::string>> readPlateBox(std::string_view word,
                                                                const std::vector<std::string>& letters);
// What to say of a word that names no box, with the boxes there are.
std::string plateBoxProblem(std::string_view word, const std::vector<std::string>& letters);

// The boxes of a plate size, such words apart by blanks; or the message of
// the first word that names no box.
struct PlateBoxes {
    std::vector<std::pair<std::string, std::string>> texts;
    std::optional<std::string> problem;
};
PlateBoxes readPlateBoxes(std::string_view words, const std::vector<std::string>& letters);

} // namespace tav::bill
