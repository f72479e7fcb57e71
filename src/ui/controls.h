#pragma once
// Building blocks for windows laid out in twips: every control is placed
// from the figures of its window's table, never by hand-picked pixels.

#include "core/place.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tav::ui {

// 15 twips make one logical pixel.
constexpr int twips(int t)
{
    return (t * 2 + (t < 0 ? -15 : 15)) / 30;
}
constexpr QRect pixels(const Place& p)
{
    return {twips(p.left), twips(p.top), twips(p.width), twips(p.height)};
}

inline QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The window font: the Japanese UI font, or one with the same metrics.
QFont windowFont(double points = 9.75, bool bold = false);

void place(QWidget* widget, std::string_view objectName, const Place& where);
QLabel* addLabel(QWidget* parent, std::string_view objectName, std::string_view caption, const Place& where,
                 const QFont& font, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

// The small raised "2" of a unit written "cm   )" or "m   )": placed where
// the caption's text up to `before` ends as its font draws it, so that it
// stands in the gap of blanks whatever the width of a blank in that font.
QLabel* addExponent(QWidget* parent, std::string_view objectName, const QLabel* caption, const QString& before,
                    const Place& where);
void setTextColour(QWidget* widget, const QColor& colour);
// A right-aligned text box with what it is for, for tooltips and screen readers.
QLineEdit* addTextBox(QWidget* parent, std::string_view objectName, const Place& where, const QFont& font,
                      const QString& toolTip, const QString& accessibleName);
QPushButton* addButton(QWidget* parent, std::string_view objectName, std::string_view caption, const Place& where,
                       const QFont& font, const QString& toolTip = {});
// A thin black rectangle around a group of controls; it takes no clicks.
QFrame* addBox(QWidget* parent, const Place& where);
// A thin black line straight across or straight down; it takes no clicks.
QFrame* addLine(QWidget* parent, Point from, Point to);
// A combo whose text can also be typed, nothing chosen at start. Typed text
// stays as typed: no inline completion (typing 1 must not become 1.2) and
// it never becomes an item of the list.
QComboBox* addTypingCombo(QWidget* parent, std::string_view objectName, const Place& where, const QStringList& items,
                          const QString& toolTip, const QString& accessibleName);

// The material choice of a calculator window: the caption "材質" with the
// material combo, the density caption and the density box.
struct MaterialPlaces {
    Place caption;
    Place combo;
    Place densityCaption;
    Place exponent; // its height and top; it stands where the caption's "m" ends
    Place density;
};
struct MaterialControls {
    QComboBox* combo;
    QLineEdit* density;
};
// The combo lists the materials in table order and shows the first, the box
// its density. Picking an entry of the list (mouse or arrow keys) emits the
// combo's activated(); typing never does, not even a material's name
// followed by Enter or by leaving the box.
MaterialControls addMaterialGroup(QWidget* parent, const MaterialPlaces& places);
// A drawing from an SVG resource at the resolution of the screen it is on;
// a picture is a drawing in a thin frame on the background of a box.
QLabel* addDrawing(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where);
QLabel* addPicture(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where);

void centreOnScreen(QWidget* window);

} // namespace tav::ui
