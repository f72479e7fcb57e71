#include "controls.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

namespace tav::ui {

QFont windowFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void place(QWidget* widget, std::string_view objectName, const Place& where)
{
    widget->setObjectName(text(objectName));
    widget->setGeometry(pixels(where));
}

QLabel* addLabel(QWidget* parent, std::string_view objectName, std::string_view caption, const Place& where,
                 const QFont& font, Qt::Alignment alignment)
{
    auto* label = new QLabel(text(caption), parent);
    place(label, objectName, where);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLineEdit* addTextBox(QWidget* parent, std::string_view objectName, const Place& where, const QFont& font,
                      const QString& toolTip, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    place(box, objectName, where);
    box->setFont(font);
    box->setAlignment(Qt::AlignRight);
    box->setToolTip(toolTip);
    box->setAccessibleName(accessibleName);
    return box;
}

QPushButton* addButton(QWidget* parent, std::string_view objectName, std::string_view caption, const Place& where,
                       const QFont& font, const QString& toolTip)
{
    auto* button = new QPushButton(text(caption), parent);
    place(button, objectName, where);
    button->setFont(font);
    button->setToolTip(toolTip);
    return button;
}

QFrame* addBox(QWidget* parent, const Place& where)
{
    auto* box = new QFrame(parent);
    box->setGeometry(pixels(where));
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->lower();
    return box;
}

QLabel* addPicture(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where)
{
    auto* picture = new QLabel(parent);
    place(picture, objectName, where);
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    picture->setAlignment(Qt::AlignCenter);
    picture->setAutoFillBackground(true);
    picture->setBackgroundRole(QPalette::Base);

    QSvgRenderer renderer(text(resource));
    const QSize inside = picture->contentsRect().size();
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap(inside * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(inside)));
    painter.end();
    picture->setPixmap(pixmap);
    return picture;
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace tav::ui
