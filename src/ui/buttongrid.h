#pragma once
// Buttons laid out in columns, worked by keyboard: Enter presses the
// focused button as Space does, and the arrow keys move the focus to the
// nearest button in that direction as the buttons stand, stopping at the
// edge. Qt's own arrow keys follow the tab order, which runs down one
// column and on into the next.

#include <QObject>

#include <vector>

class QAbstractButton;

namespace tav::ui {

class ButtonGrid final : public QObject {
    Q_OBJECT

public:
    explicit ButtonGrid(QObject* parent);
    void add(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* next(const QAbstractButton* from, int key) const;

    std::vector<QAbstractButton*> m_buttons;
};

} // namespace tav::ui
