#pragma once
// One line of a bill weighed as the calculator windows weigh it: the kind
// picks the window, the size its list entry (or, for a plate, the boxes),
// the material its combo or density box, the length its length box; the
// quantity multiplies the weight of one piece in whole grams.

#include "answer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tav::bill {

// The columns of a bill, in the order a file holds them.
inline constexpr std::array<std::string_view, 6> lineColumns{"kind", "size", "length", "quantity", "material", "note"};
// A bill may price its lines in one more column, which its header names.
inline constexpr std::string_view priceColumn = "unit_price";

// A line's texts as read.
struct Line {
    std::string kind;
    std::string size;
    std::string length;
    std::string quantity;
    std::string material;  // a material name, a density, the pipe's buttons; empty for the window's start
    std::string note;      // copied through
    std::string unitPrice; // 円/kg, or empty
};

struct LineAnswer {
    std::string unitMass;    // kg/m, for a section whose entry was found
    std::string pieceWeight; // kg, once weighed
    std::int64_t lineGrams = 0;
    std::string material;            // what the totals group the line by
    std::string error;               // the window's message, or what is wrong with the line; empty once weighed
    std::optional<std::int64_t> yen; // the amount, once weighed at a price

    bool weighed() const { return error.empty() && !pieceWeight.empty(); }
    // The weight of all pieces in kg, once weighed.
    std::string lineWeight() const;
    // The amount in whole yen, once weighed at a price.
    std::string amount() const;
};

// Weighs lines one after another. Each weigher keeps the sections it has
// prepared, as a user keeps a window open and only types new lengths; it
// shares nothing with other weighers, so each thread may have its own.
class LineWeigher {
public:
    LineAnswer weigh(const Line& line);

private:
    LineAnswer weighWithoutPrice(const Line& line);
    const PreparedSection& prepared(const struct SectionKind& kind, std::size_t index, const DensityChoice& density,
                                    PipeChoice pipe);

    std::string m_key;
    std::unordered_map<std::string, PreparedSection> m_prepared;
};

} // namespace tav::bill
