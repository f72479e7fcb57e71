/*
 * Routes the buttons' key presses through one event filter: add() lists a button and installs the
 * filter, eventFilter() turns Enter into a click and passes arrow keys to next(). The target is
 * worked out from the current geometry at each press, so buttons may move, hide or be disabled in
 * between.
 */
#include "buttongrid.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace tav::ui {

ButtonGrid::ButtonGrid(QObject* parent) : QObject(parent) {}

void ButtonGrid::add(QAbstractButton* button)
{
    m_buttons.push_back(button);
    button->installEventFilter(this);
}

QAbstractButton* ButtonGrid::next(const QAbstractButton* from, int key) const
{
    const QRect a = from->geometry();
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    QAbstractButton* best = nullptr;
    std::tuple<int, int, int> bestDistance;
    for (QAbstractButton* b : m_buttons) {
        const QRect r = b->geometry();
        if (b == from || !b->isEnabled() || !b->isVisible())
            continue;
        // In the same row (or column) and wholly beyond the button in that direction.
        const bool inLine =
            across ? r.top() <= a.bottom() && r.bottom() >= a.top() : r.left() <= a.right() && r.right() >= a.left();
        // QRect::right() is left + width - 1: a button 80 wide at 0 and its neighbour at 80 give
        // 80 - 79 = 1, so touching buttons pass and overlapping ones do not.
        const int gap = across ? (forward ? r.left() - a.right() : a.left() - r.right())
                               : (forward ? r.top() - a.bottom() : a.top() - r.bottom());
        if (!inLine || gap <= 0)
            continue;
        const int offset =
            across ? std::abs(r.center().y() - a.center().y()) : std::abs(r.center().x() - a.center().x());
        // Compared in this order: smallest gap, closest centres, then topmost or leftmost.
        const std::tuple<int, int, int> distance{gap, offset, across ? r.top() : r.left()};
        if (!best || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

bool ButtonGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* button = static_cast<QAbstractButton*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry KeypadModifier and still count; with Ctrl, Shift or Alt the key goes on to
    // the button.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key->isAutoRepeat())
            button->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (QAbstractButton* to = next(button, key->key()))
            to->setFocus(Qt::TabFocusReason);
        // Consumed even when next() finds nothing, or the button's own arrow handling would move
        // the focus.
        return true;
    default:
        return false;
    }
}

} // namespace tav::ui
