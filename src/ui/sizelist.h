#pragma once
// The catalogue list of a section window.
//
// Nothing chosen means nothing current either: the keys then move as from
// no entry, or from the size the window last refused, which no longer looks
// chosen. A size typed as people write it ("6x50", "H200x100", "22") chooses
// the entry that the window's finder names; a single letter, or a text the
// finder names no one entry for, goes to the first entry that begins with
// what was typed, as in any list. The list shows its focus as a whole, since
// with nothing current there is no entry to show it on.

#include <QElapsedTimer>
#include <QListWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tav::ui {

class SizeList final : public QListWidget {
    Q_OBJECT

public:
    // The row of the one entry that a typed text names, if any.
    using Finder = std::function<std::optional<int>(const QString& typed)>;

    explicit SizeList(QWidget* parent);

    void setFinder(Finder finder) { m_finder = std::move(finder); }
    // The list afresh: these entries, none chosen, nothing refused.
    void fill(const std::vector<std::string>& captions);
    // The window refused the size at `row`: nothing stays chosen or current,
    // and the keys go on from it.
    void refuse(int row);

    void keyboardSearch(const QString& search) override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Runs what the list does with a key or the mouse; a size refused on
    // the way is left unchosen once that is done, since the list itself
    // may choose the entry again before it is.
    template <typename Action> void asUser(Action action);
    void leaveRefusedUnchosen();
    void findTyped(const QString& search);
    void startFromNothingChosen(int key);

    Finder m_finder;
    int m_refused = -1; // matters only while nothing is chosen
    bool m_refusedChosen = false;
    int m_userActions = 0;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};

} // namespace tav::ui
