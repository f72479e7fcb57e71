#pragma once
// A whole bill read from a stream and written weighed, line by line: every
// record of the input gives exactly one row, in order, and a bad line
// carries its message in its error column while the rest goes on. Blocks of
// lines are weighed on several threads and written in order; memory does not
// grow with the number of lines.

#include "rows.h"

#include <cstdio>

namespace tav::bill {

struct BatchOutcome {
    enum class Failure { None, Read, Write };
    bool allWeighed = true; // no line refused, no total too large
    Failure failure = Failure::None;
    int error = 0; // errno of the failed read or write
};

// `threads` 0: one per core, up to 8. A bill shorter than one block is
// weighed on the calling thread.
BatchOutcome runBatch(std::FILE* in, std::FILE* out, Format format, unsigned threads = 0,
                      std::size_t blockBytes = std::size_t{1} << 18);

} // namespace tav::bill
