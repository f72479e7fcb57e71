#pragma once
// A bill over every kind, for the tests and the benchmarks: every size of
// every section catalogue, the nine plate variants, pipes with their option
// buttons, materials and typed densities, and a price column with whole,
// decimal, missing and refused prices. The first lines take each entry once
// in order; the rest are drawn from them with a fixed seed.

#include "bill/shapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav::test {

inline std::string quotedField(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// The kind, size and material fields of each entry of the bill, as CSV.
inline std::vector<std::string> billEntries()
{
    std::vector<std::string> entries;
    const char* materials[] = {"", "SS400", "SUS201-305", "SUS430-430F", "7.9"};
    const char* pipeOptions[] = {"", "SGP", "STPG 40", "STPG 80", "SUS-TP 10S", "SUS-TP 40"};
    std::size_t n = 0;
    for (const bill::SectionKind& kind : bill::sectionKinds()) {
        for (const std::string& size : bill::sizesOf(kind).captions()) {
            std::string material;
            if (kind.pipe)
                material = pipeOptions[n % std::size(pipeOptions)];
            else if (kind.section->fixedDensity == 0)
                material = materials[n % std::size(materials)];
            entries.push_back(std::string(kind.key) + ',' + quotedField(size) + ",%L,%Q," + material);
            ++n;
        }
    }
    // The boxes of each plate variant, the thickness last.
    const char* plates[] = {"square-1,A=1000 B=2000 t=10",
                            "square-2,A=500 B=500 C=100 t=12",
                            "square-3,A=1000 B=300 A1=1000 B1=400 t=9",
                            "round-1,D=500 t=20",
                            "round-2,D=500 d=200 t=20",
                            "round-3,D=500 A=200 X=4 d=22 t=20",
                            "triangle-1,A=300 B=400 t=9",
                            "triangle-2,A=300 B=100 C=400 D=150 R=20 t=9",
                            "triangle-3,A=300 B=100 C=400 D=150 d=35 t=9"};
    for (const char* plate : plates)
        entries.push_back(std::string(plate).insert(std::string(plate).find(',') + 1, "\"") + "\",,%Q," +
                          materials[n++ % std::size(materials)]);
    return entries;
}

// The bill's text: a header with unit_price, then `lines` lines.
inline std::string generatedBill(std::size_t lines)
{
    const std::vector<std::string> entries = billEntries();
    const char* prices[] = {"", "120", "98.5", "0.125", "250", "-5"};
    std::uint64_t seed = 20240611;
    const auto next = [&seed](std::uint64_t below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % below;
    };
    std::string text = "kind,size,length,quantity,material,note,unit_price\r\n";
    for (std::size_t i = 0; i < lines; ++i) {
        std::string line = entries[i < entries.size() ? i : next(entries.size())];
        const bool plate = line.find(",,%Q") != std::string::npos;
        if (!plate)
            line.replace(line.find("%L"), 2, std::to_string(100 + next(11900)));
        line.replace(line.find("%Q"), 2, std::to_string(1 + next(20)));
        text += line + ",item " + std::to_string(i) + ',' + prices[next(std::size(prices))] + "\r\n";
    }
    return text;
}

} // namespace tav::test
