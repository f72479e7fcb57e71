#pragma once
// Where a calculator window hands the piece it has just weighed: the program
// adds it to its bill, a test records it.

#include "bill/line.h"

namespace tav::ui {

class PieceSink {
public:
    virtual ~PieceSink() = default;
    // A line that weighs in the bill as the window weighed the piece.
    virtual void addPiece(const bill::Line& piece) = 0;
};

} // namespace tav::ui
