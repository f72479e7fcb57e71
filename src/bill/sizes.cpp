/*
 * Finds a catalogue entry from a size as typed. Captions and typed sizes both pass through
 * sizeKey, so they are compared in one normal form. SizeIndex computes the caption keys once; find
 * then tries equal keys, next keys that the text begins, and last the nearest keys by edit
 * distance, which are only suggested and never chosen. Entries are known throughout by their
 * position in the caption list, and sizeProblem turns a failed match back into captions.
 */
#include "sizes.h"

#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace tav::bill {

namespace {

// The position must not exceed the text's length, or substr throws; a tail shorter than the part
// simply compares unequal.
bool startsWith(std::string_view text, std::size_t at, std::string_view part)
{
    return text.substr(at, part.size()) == part;
}

// Edit distances from one text of at most 64 bytes, as bit vectors (Myers'
// algorithm in Hyyrö's form for whole texts): the text is one machine word,
// and each byte of the other text one step.
class DistanceFrom {
public:
    static constexpr std::size_t longest = 64;

    // The text must fit in 64 bytes, as each byte takes one bit of the word and a longer shift is
    // undefined. Callers check the length first.
    explicit DistanceFrom(std::string_view text) : m_size(text.size())
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            m_where[static_cast<unsigned char>(text[i])] |= std::uint64_t{1} << i;
    }

    std::size_t to(std::string_view other) const
    {
        // An empty text has no last row, and the shift below would be by a negative amount wrapped
        // round.
        if (m_size == 0)
            return other.size();
        const std::uint64_t last = std::uint64_t{1} << (m_size - 1);
        std::uint64_t up = ~std::uint64_t{0}; // the vertical steps of +1
        std::uint64_t down = 0;               // and of -1
        // This is the distance to an empty text, and each byte then moves it by at most one. From
        // "fb6" to "fb9" it goes 3, 2, 1, 1.
        std::size_t distance = m_size;
        for (const char c : other) {
            const std::uint64_t equal = m_where[static_cast<unsigned char>(c)];
            const std::uint64_t xv = equal | down;
            const std::uint64_t xh = (((equal & up) + up) ^ up) | equal;
            std::uint64_t right = down | ~(xh | up); // the horizontal steps of +1
            std::uint64_t left = up & xh;            // and of -1
            if (right & last)
                ++distance;
            else if (left & last)
                --distance;
            // The first row counts up by one at every byte.
            right = (right << 1) | 1;
            left <<= 1;
            up = left | ~(xv | right);
            down = right & xv;
        }
        return distance;
    }

private:
    std::array<std::uint64_t, 256> m_where{}; // the places of each byte in the text
    std::size_t m_size;
};

} // namespace

// Works on UTF-8 bytes and copies whatever it does not recognise. "L 75×75*6" becomes "l75x75x6".
std::string sizeKey(std::string_view size)
{
    std::string key;
    key.reserve(size.size());
    for (std::size_t i = 0; i < size.size();) {
        const char c = size[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c != ' ' && c != '\t')
                key += c == '*' ? 'x' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            ++i;
        } else if (startsWith(size, i, "\u3000")) {
            i += 3;
        } else if (startsWith(size, i, "レール")) {
            i += std::string_view("レール").size();
        } else if (startsWith(size, i, "×")) {
            key += 'x';
            i += 2;
        } else if (startsWith(size, i, "Φ")) {
            key += "φ";
            // The lead byte EF followed by BC or BD covers the full-width block. For "Ａ", bytes EF
            // BC A1, the code is 0 * 64 + 0x21 + 0x20 = 0x41, an ASCII "A".
            i += 2;
        } else if (i + 2 < size.size() && static_cast<unsigned char>(c) == 0xEF &&
                   (static_cast<unsigned char>(size[i + 1]) | 1) == 0xBD) {
            // Full-width ASCII as an input method types it (U+FF01..U+FF5E)
            // counts as its ASCII form.
            const int code = (static_cast<unsigned char>(size[i + 1]) - 0xBC) * 64 +
                             (static_cast<unsigned char>(size[i + 2]) - 0x80) + 0x20;
            if (code > 0x20 && code < 0x7F) {
                // The recursion folds case, "*" and the like for the ASCII form too, and goes one
                // level deep because the code is below 0x80.
                const std::string ascii = sizeKey(std::string(1, static_cast<char>(code)));
                key += ascii;
                i += 3;
            } else {
                key += size[i++];
            }
        } else {
            key += size[i++];
        }
    }
    return key;
}

SizeIndex::SizeIndex(std::vector<std::string> captions) : m_captions(std::move(captions))
{
    m_keys.reserve(m_captions.size());
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        m_keys.push_back(sizeKey(m_captions[i]));
        // Captions with equal keys share one list, which find reports as ambiguous.
        m_byKey[m_keys.back()].push_back(i);
    }
    if (!m_keys.empty()) {
        const std::string& first = m_keys.front();
        // The sign starts as the first key's text before its first digit, and the loop shortens it
        // to what every key shares. Keys "l75x75x6" and "l100x100x10" give "l".
        std::size_t common = first.find_first_of("0123456789");
        common = common == std::string::npos ? first.size() : common;
        for (const std::string& k : m_keys)
            common =
                std::min(common, static_cast<std::size_t>(
                                     std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(common),
                                                   k.begin(), k.end())
                                         .first -
                                     first.begin()));
        m_sign = first.substr(0, common);
    }
}

std::vector<std::size_t> SizeIndex::beginning(std::string_view key) const
{
    std::vector<std::size_t> found;
    if (key.empty())
        return found;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::string_view k = m_keys[i];
        // The part must end at a separator, so "h200x10" does not begin "h200x100x5.5/8" but
        // "h200x100" does. The length test comes first to keep the subscript in range, and leaves
        // equal keys to m_byKey.
        if (k.size() > key.size() && k.starts_with(key) && (k[key.size()] == 'x' || k[key.size()] == '/'))
            found.push_back(i);
    }
    return found;
}

SizeMatch SizeIndex::find(std::string_view size) const
{
    const std::string written = sizeKey(size);
    // As written, then with the kind's sign before it.
    std::vector<std::string> keys{written};
    if (!m_sign.empty() && !written.starts_with(m_sign))
        keys.push_back(m_sign + written);
    // Equal keys are tried for both forms before any beginning, so a complete size is never
    // ambiguous merely because longer ones start with it.
    for (const std::string& key : keys) {
        if (const auto found = m_byKey.find(key); found != m_byKey.end()) {
            if (found->second.size() == 1)
                return {found->second.front(), false, {}};
            return {std::nullopt, true, found->second};
        }
    }
    for (const std::string& key : keys) {
        std::vector<std::size_t> begun = beginning(key);
        if (begun.size() == 1)
            return {begun.front(), false, {}};
        if (!begun.empty())
            return {std::nullopt, true, std::move(begun)};
    }
    // Nothing is close to a text far longer than any caption.
    if (written.size() > DistanceFrom::longest)
        return {};
    const DistanceFrom distance(written);
    // The closest few, the earlier entry first among equals.
    constexpr std::size_t closest = 3;
    std::vector<std::pair<std::size_t, std::size_t>> best; // distance, entry
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::pair entry{distance.to(m_keys[i]), i};
        // The list is sorted by distance, then position, so its back is the worst kept. As
        // positions only grow, a later entry at the same distance as the back cannot displace it.
        if (best.size() == closest && !(entry < best.back()))
            continue;
        best.insert(std::upper_bound(best.begin(), best.end(), entry), entry);
        if (best.size() > closest)
            best.pop_back();
    }
    std::vector<std::size_t> order;
    for (const auto& [d, i] : best)
        order.push_back(i);
    return {std::nullopt, false, order};
}

} // namespace tav::bill

namespace tav::bill {

// The match must come from this same index, since its candidates are positions in the captions.
std::string sizeProblem(const SizeIndex& index, std::string_view size, const SizeMatch& match)
{
    const bool ambiguous = match.ambiguous;
    std::string text = ambiguous ? "寸法が一つに決まりません: " : "寸法が見つかりません: ";
    text += echoed(size);
    // There is nothing to suggest when the written size was too long to compare or the index has
    // no entries.
    if (match.candidates.empty())
        return text;
    text += ambiguous ? "（候補: " : "（近いもの: ";
    for (std::size_t i = 0; i < match.candidates.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += index.captions()[match.candidates[i]];
    }
    text += "）";
    return text;
}

} // namespace tav::bill
