/*
 * Trims, shortens and checks text typed for a bill, and splits a plate's size column into box
 * names and their texts. readPlateBoxes cuts the column into words and passes each to
 * readPlateBox; the first word without a known box becomes a message from plateBoxProblem and ends
 * the reading. isUtf8 steps through a text by the lengths utf8SequenceLength reports. The
 * functions share no state.
 */
#include "text.h"

#include <algorithm>

namespace tav::bill {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string echoed(std::string_view text, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size(); ++count) {
        // Asked before the next character is passed, so a text of exactly `characters` characters
        // comes back whole: with 2, "ab" stays "ab" and "abc" becomes "ab…".
        if (count == characters)
            return std::string(text.substr(0, end)) + "…";
        // A character is its lead byte and the continuation bytes after it.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return std::string(text);
}

std::optional<std::pair<std::string, std::string>> readPlateBox(std::string_view word,
                                                                const std::vector<std::string>& letters)
{
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    // Without a "=" the name is the whole word, so a bare "t" needs the npos test to be refused.
    // Only the first "=" splits: "A=1=2" gives "1=2", and "A=" an empty text.
    if (equals == std::string_view::npos || std::find(letters.begin(), letters.end(), name) == letters.end())
        return std::nullopt;
    return std::pair{std::string(name), std::string(word.substr(equals + 1))};
}

std::string plateBoxProblem(std::string_view word, const std::vector<std::string>& letters)
{
    std::string known;
    for (const std::string& l : letters)
        known += (known.empty() ? "" : ", ") + l;
    return "入力欄が見つかりません: " + echoed(word) + "（" + known + "）";
}

// The length of the UTF-8 sequence that begins `text`, 0 when none does.
std::size_t utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a size test: `text` must hold at least one byte.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, which keeps byte(1) in range. E0 80 80 is refused here: 0x80 is
    // below the 0xA0 that E0 asks for.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // ASCII is passed here because utf8SequenceLength reports 0 for it.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

PlateBoxes readPlateBoxes(std::string_view words, const std::vector<std::string>& letters)
{
    PlateBoxes boxes;
    while (!words.empty()) {
        const std::size_t start = words.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        words.remove_prefix(start);
        const std::string_view word = words.substr(0, words.find_first_of(" \t"));
        words.remove_prefix(word.size());
        auto box = readPlateBox(word, letters);
        if (!box) {
            // Boxes read before this word stay in texts, so look at problem first.
            boxes.problem = plateBoxProblem(word, letters);
            return boxes;
        }
        boxes.texts.push_back(std::move(*box));
    }
    return boxes;
}

} // namespace tav::bill
