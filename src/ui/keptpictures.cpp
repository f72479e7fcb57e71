#include "keptpictures.h"

#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

namespace tav::ui {

bool drawKeptPicture(const QStyle* style, QStyle::PrimitiveElement element, const QStyleOption* option,
                     QPainter* painter, const QWidget* widget)
{
    // Option circles are left out: drawn over their background they blend
    // a level apart from a kept copy.
    if (element != QStyle::PE_FrameGroupBox && element != QStyle::PE_PanelLineEdit)
        return false;
    // Both are drawn from a frame's option.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QTransform& transform = painter->deviceTransform();
    if (!frame || frame->rect.isEmpty() || transform.type() > QTransform::TxTranslate ||
        transform.dx() != qRound(transform.dx()) || transform.dy() != qRound(transform.dy()) ||
        painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;

    // What the style looks at besides the option's state and palette: a
    // frame's line widths, and a group's title and check box.
    QString key = QStringLiteral("tav:%1:%2:%3x%4:%5:%6")
                      .arg(int(element))
                      .arg(int(option->state))
                      .arg(option->rect.width())
                      .arg(option->rect.height())
                      .arg(option->palette.cacheKey())
                      .arg(int(option->direction));
    key += QStringLiteral(":%1:%2:%3").arg(frame->lineWidth).arg(frame->midLineWidth).arg(int(frame->features));
    if (element == QStyle::PE_FrameGroupBox) {
        const auto* group = qobject_cast<const QGroupBox*>(widget);
        key += QStringLiteral(":%1:%2:%3")
                   .arg(group && group->isCheckable())
                   .arg(group && group->title().isEmpty())
                   .arg(option->fontMetrics.height());
    }

    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(option->rect.size());
        pixmap.fill(Qt::transparent);
        QPainter onPixmap(&pixmap);
        // A copy of the option, placed at the pixmap's corner.
        const auto drawAtCorner = [&](auto copy) {
            copy.rect.moveTopLeft(QPoint(0, 0));
            style->drawPrimitive(element, &copy, &onPixmap, widget);
        };
        drawAtCorner(QStyleOptionFrame(*frame));
        onPixmap.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter->drawPixmap(option->rect.topLeft(), pixmap);
    return true;
}

} // namespace tav::ui
