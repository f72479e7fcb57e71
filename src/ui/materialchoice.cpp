#include "materialchoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tav::ui {

MaterialChoice::MaterialChoice(QComboBox* combo) : QObject(combo), m_combo(combo)
{
    // Keys and the focus reach the combo and go on to its text field without
    // passing its filters; keys sent to the text field itself reach it there.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(combo, &QComboBox::activated, this, &MaterialChoice::choose);
}

void MaterialChoice::choose(int index)
{
    m_inEffect = index;
    m_typed = false;
    emit chosen(index);
}

void MaterialChoice::putBack()
{
    m_typed = false;
    m_combo->setEditText(m_combo->itemText(m_inEffect));
}

bool MaterialChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_typed)
            return false;
        const int named = m_combo->findText(m_combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (named >= 0) {
            m_combo->setCurrentIndex(named);
            choose(named);
        } else {
            putBack();
        }
        return true;
    }
    // The list opening, or another window coming to the front, is no
    // leaving; nor is the focus moving while the list is open, as it does on
    // some desktops.
    if (event->type() == QEvent::FocusOut && m_typed) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool listOpen = m_combo->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !listOpen)
            putBack();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tav::ui
