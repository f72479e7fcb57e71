#pragma once
// Finding a list entry from a size written as people write it: the list
// caption with blanks, case, "×" or "*" for "x" and the word "レール" ignored,
// so that "L75x75x6", "l 75×75×6" and "JIS50kg" find their entries. The
// kind's letter or sign may be left out ("75x75x6", "22", "50kg"), and a
// leading part of a size names the entry it begins when it begins one only
// ("H200x100" is H200x100x5.5/8; "FB6" begins many and names them).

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
    // Every entry whose key begins with `key` up to an "x" or a "/".
    std::vector<std::size_t> beginning(std::string_view key) const;

    std::vector<std::string> m_captions;
    std::vector<std::string> m_keys;
    std::string m_sign; // what every key begins with before its figures: "l", "fb", "φ", "jis"
    std::unordered_map<std::string, std::vector<std::size_t>> m_byKey;
};

} // namespace tav::bill

namespace tav::bill {

// What to tell the user when a size found no single entry, naming the candidates.
std::string sizeProblem(const SizeIndex& index, std::string_view size, const SizeMatch& match);

} // namespace tav::bill
