#pragma once
// What every window opened from the title window shares: a dialog of a fixed
// size laid out in twips, with no maximise box, centred on its screen when it
// is shown and with the focus on its first control, which every control
// shows from the start; a warning shown on its behalf leads the user to the
// control that needs them. Ctrl+Enter, and the weight box's context menu,
// calculate and hand the piece weighed to the window's PieceSink.

#include "bill/line.h"
#include "core/place.h"
#include "core/warnings.h"
#include "services.h"

#include <QDialog>

#include <optional>
#include <string_view>

class QAction;
class QLineEdit;

namespace tav::ui {

class PieceSink;

class FixedDialog : public QDialog {
    Q_OBJECT

public:
    ~FixedDialog() override;

    // Where the pieces go; without a sink the window offers none.
    void setPieceSink(PieceSink* sink);

protected:
    FixedDialog(std::string_view objectName, std::string_view caption, const Place& size, Services& services,
                QWidget* parent);

    Services& services() const { return m_services; }
    // The control that has the focus whenever the window comes up.
    void setFirstFocus(QWidget* control) { m_firstFocus = control; }
    // The warning's text, then the focus on `focus` with its text selected;
    // no focus moves where `focus` is null.
    void warn(Warning warning, QWidget* focus);
    // An answer box that still shows a weight of earlier inputs keeps its
    // text, in the colour of text that is not in effect, and says so to a
    // screen reader.
    static void showAsEarlier(QLineEdit* answer, bool earlier);

    void showEvent(QShowEvent* event) override;

    // Calculates as the calculate button that `from` belongs to would (the
    // window's default one where it belongs to none) and gives the piece
    // when that showed a weight. `from` is the focus or a weight box.
    virtual std::optional<bill::Line> calculatePiece(QWidget* from);
    // The weight box's context menu offers adding its piece.
    void offerPiece(QLineEdit* answer);

private:
    void addPiece(QWidget* from);

    Services& m_services;
    QWidget* m_firstFocus = nullptr;
    PieceSink* m_pieces = nullptr;
    QAction* m_addPiece = nullptr; // Ctrl+Enter
};

} // namespace tav::ui
