#include "sizelist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

namespace tav::ui {

SizeList::SizeList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of the same font: the list need not measure
    // each of them before it is shown.
    setUniformItemSizes(true);
}

void SizeList::fill(const std::vector<std::string>& captions)
{
    clear();
    m_refused = -1;
    for (const std::string& caption : captions)
        addItem(QString::fromStdString(caption));
}

void SizeList::refuse(int row)
{
    m_refused = row;
    m_refusedChosen = true;
    if (m_userActions == 0)
        leaveRefusedUnchosen();
}

void SizeList::leaveRefusedUnchosen()
{
    if (!m_refusedChosen)
        return;
    m_refusedChosen = false;
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

template <typename Action> void SizeList::asUser(Action action)
{
    ++m_userActions;
    action();
    if (--m_userActions == 0)
        leaveRefusedUnchosen();
}

// With nothing chosen keys move as from no current entry (arrows, Home,
// Page Up and typing find the first match), except those that need an entry
// to start from, which start at the first; after a refusal every key starts
// from the size refused.
void SizeList::startFromNothingChosen(int key)
{
    const bool fromFirst = key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_Space;
    QModelIndex start;
    if (m_refused >= 0 && m_refused < count())
        start = model()->index(m_refused, 0);
    else if (fromFirst)
        start = model()->index(0, 0);
    selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
}

// The list makes its first entry current when it gets the focus with none;
// with nothing chosen, nothing is current either, or the first entry would
// look like the one to start from.
void SizeList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    if (selectedItems().isEmpty())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SizeList::keyPressEvent(QKeyEvent* event)
{
    asUser([&] {
        if (selectedItems().isEmpty())
            startFromNothingChosen(event->key());
        QListWidget::keyPressEvent(event);
    });
}

void SizeList::mousePressEvent(QMouseEvent* event)
{
    asUser([&] { QListWidget::mousePressEvent(event); });
}

void SizeList::mouseMoveEvent(QMouseEvent* event)
{
    asUser([&] { QListWidget::mouseMoveEvent(event); });
}

void SizeList::mouseReleaseEvent(QMouseEvent* event)
{
    asUser([&] { QListWidget::mouseReleaseEvent(event); });
}

void SizeList::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    asUser([&] { findTyped(search); });
}

void SizeList::findTyped(const QString& search)
{
    if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typed += search;
    m_sinceTyped.start();

    const bool oneLetter = m_typed.size() == 1 && m_typed.front().isLetter();
    if (!oneLetter && m_finder) {
        if (const std::optional<int> row = m_finder(m_typed); row && *row >= 0 && *row < count()) {
            setCurrentRow(*row);
            return;
        }
    }
    QListWidget::keyboardSearch(search);
}

bool SizeList::event(QEvent* event)
{
    const bool handled = QListWidget::event(event);
    // On the list's own frame: as the style frames a text box that has the
    // focus, and with the style's focus rectangle.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        frame.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    return handled;
}

} // namespace tav::ui
