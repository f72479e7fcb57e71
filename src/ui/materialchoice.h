#pragma once
// The material combo as the user works it: the box never shows a material
// that is not in effect.
//
// Every pick from its list, by mouse or keyboard, is a material choice,
// whatever was typed before. Typing alone chooses nothing. Enter on a typed
// text that is exactly a material's name chooses that material, as picking it
// does; Enter on any other typed text, or leaving the box with it, puts back
// the name of the material in effect. Enter on a text not typed into goes on
// to the window's default button.

#include <QObject>

class QComboBox;

namespace tav::ui {

class MaterialChoice final : public QObject {
    Q_OBJECT

public:
    explicit MaterialChoice(QComboBox* combo);

    // The list position of the material in effect; the first one until another is chosen.
    int inEffect() const { return m_inEffect; }

signals:
    void chosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    void putBack();

    QComboBox* m_combo;
    int m_inEffect = 0;
    bool m_typed = false; // typed into since the last choice
};

} // namespace tav::ui
