#include "controls.h"

#include "core/materials.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>

namespace tav::ui {

namespace {

// The families of the window font that this system has, looked up once: the
// first for all text and, for bold text, the first with a bold face of its
// own. Qt thickens a face without one by as many device pixels at 200 % as at
// 100 %, so that on a scaled screen its bold reads as regular.
// Only one family is asked for at a time: every further family, and each one
// the system lacks, costs a search for fallbacks whenever a new size or
// weight is first drawn. Glyphs the family lacks still come from the
// system's fallbacks.
struct Families {
    QStringList regular;
    QStringList bold;
};

bool hasBoldFace(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::ranges::any_of(
        styles, [&](const QString& style) { return QFontDatabase::weight(family, style) >= QFont::Bold; });
}

const Families& windowFamilies()
{
    static const Families families = [] {
        const QStringList wanted{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
        const QStringList installed = QFontDatabase::families();
        QStringList found;
        for (const QString& family : wanted)
            if (installed.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family))
                found << family;
        if (found.isEmpty())
            return Families{wanted, wanted};
        const auto bold = std::ranges::find_if(found, hasBoldFace);
        return Families{{found.front()}, {bold != found.end() ? *bold : found.front()}};
    }();
    return families;
}

// A push button that shows its focus also where the style draws a focused
// button as it draws the default one (Fusion does): a button in a dialog is
// the default while it has the focus, and the window's default button would
// otherwise look the same focused or not.
class FocusButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionButton button;
        initStyleOption(&button);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(button);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
};

} // namespace

QFont windowFont(double points, bool bold)
{
    QFont font;
    font.setFamilies(bold ? windowFamilies().bold : windowFamilies().regular);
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
    auto* button = new FocusButton(text(caption), parent);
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

QFrame* addLine(QWidget* parent, Point from, Point to)
{
    const bool across = from.top == to.top;
    auto* line = new QFrame(parent);
    const QPoint start(twips(from.left), twips(from.top));
    const QPoint end(twips(to.left), twips(to.top));
    line->setGeometry(across ? QRect(start, QSize(end.x() - start.x(), 1))
                             : QRect(start, QSize(1, end.y() - start.y())));
    line->setFrameStyle((across ? QFrame::HLine : QFrame::VLine) | QFrame::Plain);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->lower();
    return line;
}

QComboBox* addTypingCombo(QWidget* parent, std::string_view objectName, const Place& where, const QStringList& items,
                          const QString& toolTip, const QString& accessibleName)
{
    auto* combo = new QComboBox(parent);
    place(combo, objectName, where);
    // Given its line edit rather than made editable, the box builds its
    // popup list when it first drops down, not with the window: a plate
    // window has four such boxes. The popup is the editable kind either way.
    combo->setLineEdit(new QLineEdit(combo));
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setToolTip(toolTip);
    combo->setAccessibleName(accessibleName);
    return combo;
}

QLabel* addExponent(QWidget* parent, std::string_view objectName, const QLabel* caption, const QString& before,
                    const Place& where)
{
    QLabel* two = addLabel(parent, objectName, "2", where, windowFont(8.25), Qt::AlignLeft | Qt::AlignTop);
    const QFontMetrics metrics(caption->font());
    const QRect inside = caption->contentsRect();
    const int width = metrics.horizontalAdvance(caption->text());
    const Qt::Alignment alignment = caption->alignment();
    const int start = alignment & Qt::AlignRight     ? inside.right() + 1 - width
                      : alignment & Qt::AlignHCenter ? inside.left() + (inside.width() - width) / 2
                                                     : inside.left();
    // A little clear of the "m", as the blanks after it leave room; as high
    // as its font's line, so that no font's digit is cut.
    const QFontMetrics own(two->font());
    two->setGeometry(caption->x() + start + metrics.horizontalAdvance(before) + 1, two->y(),
                     std::max(two->width(), own.horizontalAdvance(QStringLiteral("2")) + 1),
                     std::max(two->height(), own.height()));
    return two;
}

MaterialControls addMaterialGroup(QWidget* parent, const MaterialPlaces& places)
{
    QLabel* materialCaption = addLabel(parent, "Label13", "材質", places.caption, windowFont());
    QLabel* densityCaption = addLabel(parent, "Label9", "基本質量(kg/mm・m   )", places.densityCaption, windowFont());
    addExponent(parent, "Label11", densityCaption, QStringLiteral("基本質量(kg/mm・m"), places.exponent);

    QStringList names;
    for (const Material& m : materials)
        names << text(m.name);
    QComboBox* combo =
        addTypingCombo(parent, "Combo1", places.combo, names,
                       QStringLiteral("ここにある材質を選ぶと基本質量が表示されます"), QStringLiteral("材質"));
    combo->setEditText(text(materials.front().name));
    // When its text is edited, the combo chooses the entry of that name on
    // Enter or on leaving the box and emits activated() as if it had been
    // picked; only a pick from the list is a material choice.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);

    QLineEdit* density =
        addTextBox(parent, "TextHiju", places.density, windowFont(), QStringLiteral("基本質量は任意に変更が可能です"),
                   QStringLiteral("基本質量(kg/mm・m²)"));
    density->setText(text(materials.front().density));

    // The captions name their controls to a screen reader too, which names
    // a combo by its caption on some desktops.
    materialCaption->setBuddy(combo);
    densityCaption->setBuddy(density);
    return {combo, density};
}

namespace {

// A drawing from an SVG resource at the resolution of the screen it is
// shown on: drawn afresh when the window comes onto a screen of another
// scale, so it is never a stretched copy.
class SvgPicture final : public QLabel {
public:
    SvgPicture(QString resource, QWidget* parent) : QLabel(parent), m_resource(std::move(resource)) {}

    // Drawn once for each size and scale; every later window shows the same pixels.
    void render()
    {
        const QSize inside = contentsRect().size();
        const qreal ratio = devicePixelRatioF();
        const QString key =
            QStringLiteral("tav:%1:%2x%3@%4").arg(m_resource).arg(inside.width()).arg(inside.height()).arg(ratio);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            QSvgRenderer renderer(m_resource);
            pixmap = QPixmap(inside * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(inside)));
            painter.end();
            QPixmapCache::insert(key, pixmap);
        }
        setPixmap(pixmap);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (pixmap().devicePixelRatio() != devicePixelRatioF())
            render();
        QLabel::paintEvent(event);
    }

private:
    QString m_resource;
};

SvgPicture* addSvg(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where,
                   bool framed)
{
    auto* picture = new SvgPicture(text(resource), parent);
    place(picture, objectName, where);
    if (framed) {
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
        picture->setAlignment(Qt::AlignCenter);
        picture->setAutoFillBackground(true);
        picture->setBackgroundRole(QPalette::Base);
    }
    picture->render();
    return picture;
}

} // namespace

QLabel* addDrawing(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where)
{
    return addSvg(parent, objectName, resource, where, false);
}

QLabel* addPicture(QWidget* parent, std::string_view objectName, std::string_view resource, const Place& where)
{
    return addSvg(parent, objectName, resource, where, true);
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
