#pragma once
// Captions are drawn each time a window is painted, and the same few
// hundred captions in the same few fonts, window after window. Laying out
// a line of text (shaping it, finding its glyphs) costs far more than
// drawing it, so the layouts are kept.

#include <QRect>
#include <QString>

class QPainter;
class QStyle;
class QStyleOptionViewItem;
class QWidget;

namespace tav::ui {

// Draws `text` as QPainter::drawText(rect, flags, text) does, from a layout
// kept for that text and the painter's font. Returns false, having drawn
// nothing, for what it leaves to QPainter: more than one line, a line that
// wraps, tabs, mnemonics, right-to-left text.
bool drawKeptLayout(QPainter* painter, const QRect& rect, int flags, const QString& text);

// Draws a row of a list as `style` draws it, its text from a kept layout.
// Returns false, having drawn nothing, for the chosen and the current row
// (their highlight and focus frame follow the text's width), rows with a
// picture or a check box, and rows that wrap, are elided, are not aligned
// left or are being edited.
bool drawKeptItem(const QStyle* style, const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget);

} // namespace tav::ui
