#include "sizes.h"

#include "text.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tav::bill {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view part)
{
    return text.substr(at, part.size()) == part;
}

std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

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
            i += 2;
        } else if (i + 2 < size.size() && static_cast<unsigned char>(c) == 0xEF &&
                   (static_cast<unsigned char>(size[i + 1]) | 1) == 0xBD) {
            // Full-width ASCII as an input method types it (U+FF01..U+FF5E)
            // counts as its ASCII form.
            const int code = (static_cast<unsigned char>(size[i + 1]) - 0xBC) * 64 +
                             (static_cast<unsigned char>(size[i + 2]) - 0x80) + 0x20;
            if (code > 0x20 && code < 0x7F) {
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
        m_byKey[m_keys.back()].push_back(i);
    }
}

SizeMatch SizeIndex::find(std::string_view size) const
{
    const std::string key = sizeKey(size);
    if (const auto found = m_byKey.find(key); found != m_byKey.end()) {
        if (found->second.size() == 1)
            return {found->second.front(), false, {}};
        return {std::nullopt, true, found->second};
    }
    // Nothing is close to a text far longer than any caption.
    constexpr std::size_t longest = 64;
    if (key.size() > longest)
        return {};
    std::vector<std::size_t> order(m_keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::size_t> distance(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        distance[i] = editDistance(key, m_keys[i]);
    constexpr std::size_t closest = 3;
    const std::size_t shown = std::min(closest, order.size());
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
        [&](std::size_t a, std::size_t b) { return std::tie(distance[a], a) < std::tie(distance[b], b); });
    order.resize(shown);
    return {std::nullopt, false, order};
}

} // namespace tav::bill

namespace tav::bill {

std::string sizeProblem(const SizeIndex& index, std::string_view size, const SizeMatch& match)
{
    const bool ambiguous = match.ambiguous;
    std::string text = ambiguous ? "寸法が一つに決まりません: " : "寸法が見つかりません: ";
    text += echoed(size);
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
