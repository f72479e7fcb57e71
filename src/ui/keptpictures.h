#pragma once
// Some parts of the platform's style are drawn as antialiased paths each
// time, the same for every window: group frames and text box frames.
// Drawn once for each size, state and palette, they are kept as pixmaps.

#include <QStyle>

namespace tav::ui {

// Draws `element` as `style` draws it, from a pixmap kept for its size,
// state and palette. Returns false, having drawn nothing, for elements it
// does not keep and for painters that do not draw whole pixels as they
// are (scaled, rotated, translucent).
bool drawKeptPicture(const QStyle* style, QStyle::PrimitiveElement element, const QStyleOption* option,
                     QPainter* painter, const QWidget* widget);

} // namespace tav::ui
