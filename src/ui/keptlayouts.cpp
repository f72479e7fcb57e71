#include "keptlayouts.h"

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <memory>

namespace tav::ui {

namespace {

struct Kept {
    QTextLayout layout;
    qreal width;
    qreal height;
};

struct Key {
    QString text;
    QFont font;
    int dpi;
    bool operator==(const Key& other) const { return dpi == other.dpi && text == other.text && font == other.font; }
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi);
}

// Enough for every caption of every window several times over; past it
// the layouts start afresh rather than grow without end.
constexpr qsizetype keptMost = 4096;

const Kept& kept(const QString& text, const QFont& font, int dpi)
{
    static QHash<Key, std::shared_ptr<Kept>> layouts;
    Key key{text, font, dpi};
    if (const auto found = layouts.constFind(key); found != layouts.cend())
        return **found;
    if (layouts.size() >= keptMost)
        layouts.clear();

    // The layout of one unwrapped line as QPainter::drawText makes it.
    auto made = std::make_shared<Kept>();
    QTextLayout& layout = made->layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    made->width = line.naturalTextWidth();
    made->height = line.ascent() + line.descent(); // unrounded, unlike QTextLine::height()
    return **layouts.insert(std::move(key), std::move(made));
}

// One left-to-right line that draws as it stands. Without a line break, a
// tab, a mnemonic's '&' or a text variant, the flags for them change
// nothing; right-to-left text places its leading spaces otherwise.
bool plainLine(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QLatin1Char('&') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0x9c))
            return false;
    return !text.isRightToLeft();
}

} // namespace

bool drawKeptLayout(QPainter* painter, const QRect& rect, int flags, const QString& text)
{
    constexpr int leftToQPainter =
        Qt::TextJustificationForced | Qt::TextDontPrint | Qt::TextForceRightToLeft | Qt::AlignJustify;
    if (text.isEmpty() || (flags & leftToQPainter) || !painter->device())
        return false;
    if (!plainLine(text) || painter->layoutDirection() == Qt::RightToLeft)
        return false;

    const Kept& k = kept(text, painter->font(), painter->device()->logicalDpiY());
    // Wrapping leaves a line that fits as it is, but not its trailing spaces.
    if ((flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) && (k.width > rect.width() || text.back().isSpace()))
        return false;
    qreal x = 0;
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = rect.height() - k.height;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - k.height) / 2;
    if (flags & Qt::AlignRight)
        x = rect.width() - k.width;
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - k.width) / 2;
    const bool clipped =
        !(flags & Qt::TextDontClip) && !QRectF(rect).contains(QRectF(rect.x() + x, rect.y() + y, k.width, k.height));
    if (clipped) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }

    // Placed by its advance, trailing spaces and all.
    const QTextLine line = k.layout.lineAt(0);
    const qreal advance = line.horizontalAdvance();
    if (flags & Qt::AlignRight)
        x = rect.width() - advance;
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - advance) / 2;
    else
        x = 0;
    line.draw(painter, QPointF(rect.x() + x, rect.y() + y));
    if (clipped)
        painter->restore();
    return true;
}

bool drawKeptItem(const QStyle* style, const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget)
{
    constexpr auto leftToStyle =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // A chosen row's highlight and the current row's focus frame take the
    // width of its text.
    if (item.text.isEmpty() || (item.features & leftToStyle) ||
        (item.state & (QStyle::State_Editing | QStyle::State_Selected | QStyle::State_HasFocus)) ||
        item.direction != Qt::LeftToRight || (item.displayAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignLeft ||
        !plainLine(item.text) || !painter->device())
        return false;

    // The text's place as the style lays the row out, less its margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect place =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    const Kept& k = kept(item.text, item.font, painter->device()->logicalDpiY());
    const QTextLine line = k.layout.lineAt(0);
    const QSize size(place.width(), int(line.height()));
    if (k.width > place.width() || size.height() > place.height())
        return false; // elided, or beyond the row

    // The row without its text: its background.
    QStyleOptionViewItem blank(item);
    blank.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, widget);

    QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPen pen = painter->pen();
    painter->setPen(item.palette.color(group, QPalette::Text));
    const QRect layoutRect =
        QStyle::alignedRect(Qt::LeftToRight, item.displayAlignment & Qt::AlignVertical_Mask, size, place);
    line.draw(painter, QPointF(place.x(), layoutRect.top()));
    painter->setPen(pen);
    return true;
}

} // namespace tav::ui
