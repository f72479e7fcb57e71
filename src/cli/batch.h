#pragma once
// A bill of materials, weighed line by line.
//
// Input: CSV as a spreadsheet saves it (UTF-8, with or without a byte-order
// mark), one item per line: kind, size, length, quantity, material, note.
// Output: the same lines with unit mass, weight of one piece, line weight and
// an error column, then the totals per material and overall. Every input
// line gives exactly one output row, in order; a bad line carries its
// message in the error column and the rest goes on. The input is streamed:
// memory does not grow with the number of lines.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tav::cli {

enum class Format { Text, Json };

class PreparedSections;

class Batch {
public:
    Batch(std::FILE* out, Format format);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Feeds raw bytes; lines may be split anywhere between calls.
    void feed(std::string_view bytes);
    // Ends the input: the last line, then the totals.
    void finish();

    bool anyFailed() const { return m_failed; }

    struct Item; // what one line weighs, or why not

private:
    void line(std::string_view text);
    void writeRow(const std::vector<std::string>& fields);
    void writeItem(std::size_t number, const std::vector<std::string>& input, const Item& item);
    void writeTotal(std::string_view material, std::int64_t grams);

    std::FILE* m_out;
    Format m_format;
    std::string m_pending; // the part of a line not yet ended
    std::string m_buffer;  // output waiting to be written
    std::size_t m_lines = 0;
    bool m_failed = false;
    bool m_bomChecked = false;
    // Totals in whole grams, per material in order of first appearance.
    std::vector<std::pair<std::string, std::int64_t>> m_totals;
    std::int64_t m_overall = 0;
    struct Parser;
    std::unique_ptr<Parser> m_parser;
    std::unique_ptr<PreparedSections> m_prepared;
};

// Reads a whole stream through a Batch; false when a line failed.
bool runBatch(std::FILE* in, std::FILE* out, Format format);

} // namespace tav::cli
