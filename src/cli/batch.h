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

#include <cstdio>
#include <memory>
#include <string_view>

namespace tav::cli {

enum class Format { Text, Json };

// Weighs a bill fed in pieces, on the calling thread.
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

    bool anyFailed() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Reads a whole stream, weighing blocks of lines on up to `threads` threads
// (0: one per core) and writing them in order: the same output as a Batch.
// False when a line failed.
bool runBatch(std::FILE* in, std::FILE* out, Format format, unsigned threads = 0,
              std::size_t blockBytes = std::size_t{1} << 18);

} // namespace tav::cli
