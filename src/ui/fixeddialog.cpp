#include "fixeddialog.h"

#include "controls.h"
#include "piecesink.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace tav::ui {

FixedDialog::FixedDialog(std::string_view objectName, std::string_view caption, const Place& size, Services& services,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_services(services)
{
    setObjectName(text(objectName));
    setWindowTitle(text(caption));
    setFont(windowFont());
    setFixedSize(pixels(size).size());

    m_addPiece = new QAction(QStringLiteral("部材表に追加(&B)"), this);
    m_addPiece->setObjectName(QStringLiteral("actAddToBill"));
    m_addPiece->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_addPiece->setShortcutContext(Qt::WindowShortcut);
    m_addPiece->setEnabled(false);
    addAction(m_addPiece);
    connect(m_addPiece, &QAction::triggered, this, [this] { addPiece(focusWidget()); });
}

FixedDialog::~FixedDialog()
{
    // The window's own part is gone by now, but its controls are not: hiding
    // moves the focus, and a control that loses it may report that (an edited
    // combo, a text box) to a handler of the part that is gone. So none of
    // them reports anything any more; then the window hides, before ~QDialog
    // would.
    for (QObject* control : findChildren<QObject*>())
        control->blockSignals(true);
    hide();
}

void FixedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Styles show the focus only once the keyboard has moved it, and showing
    // a window has just reset that; here it is shown from the start.
    setAttribute(Qt::WA_KeyboardFocusChange);
    centreOnScreen(this);
    if (m_firstFocus)
        m_firstFocus->setFocus();
}

void FixedDialog::showAsEarlier(QLineEdit* answer, bool earlier)
{
    const QString description = earlier ? QStringLiteral("以前の入力で計算した重量です") : QString();
    if (answer->accessibleDescription() == description)
        return;
    answer->setAccessibleDescription(description);
    if (!earlier) {
        answer->setPalette(QPalette()); // the window's again
        return;
    }
    QPalette palette;
    palette.setColor(QPalette::Text, answer->palette().color(QPalette::Disabled, QPalette::Text));
    answer->setPalette(palette);
}

void FixedDialog::warn(Warning warning, QWidget* focus)
{
    m_services.warnings.warn(this, text(warningText(warning)));
    if (!focus)
        return;
    focus->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* box = qobject_cast<QLineEdit*>(focus))
        box->selectAll();
}

void FixedDialog::setPieceSink(PieceSink* sink)
{
    m_pieces = sink;
    m_addPiece->setEnabled(sink != nullptr);
}

std::optional<bill::Line> FixedDialog::calculatePiece(QWidget*)
{
    return std::nullopt;
}

void FixedDialog::offerPiece(QLineEdit* answer)
{
    answer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(answer, &QWidget::customContextMenuRequested, this, [this, answer](const QPoint& at) {
        QMenu* menu = answer->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("mnuAnswer"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        // The shortcut is the window's; the menu only shows it.
        QAction* add = menu->addAction(m_addPiece->text() + QStringLiteral("\tCtrl+Enter"));
        add->setObjectName(QStringLiteral("mnuAddToBill"));
        add->setEnabled(m_pieces != nullptr);
        connect(add, &QAction::triggered, this, [this, answer] { addPiece(answer); });
        menu->popup(answer->mapToGlobal(at));
    });
}

void FixedDialog::addPiece(QWidget* from)
{
    if (!m_pieces)
        return;
    const std::optional<bill::Line> piece = calculatePiece(from);
    if (!piece)
        return;
    m_pieces->addPiece(*piece);
    // The bill may just have come up; the user goes on here.
    activateWindow();
}

} // namespace tav::ui
