#pragma once
// Finding a list entry from a size written as people write it: the list
// caption with blanks, case, "×" or "*" for "x" and the word "レール" ignored,
// so that "L75x75x6", "l 75×75×6" and "JIS50kg" find their entries.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tav::bill {

// The form in which sizes are compared.
std::string sizeKey(std::string_view size);

struct SizeMatch {
    std::optional<std::size_t> index; // the one entry that matches
    bool ambiguous = false;           // several entries match
    // No single match: every entry that matches, or the closest few.
    std::vector<std::size_t> candidates;
};

class SizeIndex {
public:
    explicit SizeIndex(std::vector<std::string> captions);
    SizeMatch find(std::string_view size) const;
    const std::vector<std::string>& captions() const { return m_captions; }

private:
    std::vector<std::string> m_captions;
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byKey;
};

} // namespace tav::bill

namespace tav::bill {

// What to tell the user when a size found no single entry, naming the candidates.
std::string sizeProblem(const SizeIndex& index, std::string_view size, const SizeMatch& match);

} // namespace tav::bill
