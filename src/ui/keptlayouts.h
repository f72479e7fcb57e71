#pragma once
// Captions are drawn each time a window is painted, and the same few
// hundred captions in the same few fonts, window after window. Laying out
// a line of text (shaping it, finding its glyphs) costs far more than
// drawing it, so the layouts are kept.

#include <QRect>
#include <QString>

class QPainter;

namespace tav::ui {

// Draws `text` as QPainter::drawText(rect, flags, text) does, from a layout
// kept for that text and the painter's font. Returns false, having drawn
// nothing, for what it leaves to QPainter: more than one line, a line that
// wraps, tabs, mnemonics, right-to-left text.
bool drawKeptLayout(QPainter* painter, const QRect& rect, int flags, const QString& text);

} // namespace tav::ui
