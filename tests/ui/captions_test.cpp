// Every text a window draws stays inside its place and its frame: the
// captions, the button and option texts, and every value a section window
// shows for any row of its catalogue. Run once for each scale
// (QT_SCALE_FACTOR) and each Japanese font the program may find
// (FONTCONFIG_FILE naming one font's folder).
//
// The texts are caught as the widgets paint them, unclipped, and drawn again
// at the screen's scale; what they cover is compared with the places, in
// device pixels.

#include "aboutwindow.h"
#include "testsupport.h"
#include "titlewindow.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextItem>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace tav;

namespace {

// One run of text as a widget paints it: where its baseline starts, in
// window coordinates, and with which font.
struct Run {
    QPointF origin;
    QFont font;
    QString text;
};

// A paint engine that keeps the texts it is asked to draw and ignores the
// rest, clipping included.
class TextCatcher final : public QPaintEngine {
public:
    TextCatcher() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        runs.append({m_transform.map(p), item.font(), item.text()});
    }
    Type type() const override { return User; }

    QList<Run> runs;

private:
    QTransform m_transform;
};

// A surface of the window's size and resolution that only catches texts.
class TextSurface final : public QPaintDevice {
public:
    explicit TextSurface(const QWidget* like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Run> runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // Texts are laid out as on the window; nothing is drawn here.
        switch (metric) {
        case PdmWidth:
            return m_like->width();
        case PdmHeight:
            return m_like->height();
        case PdmWidthMM:
            return m_like->widthMM();
        case PdmHeightMM:
            return m_like->heightMM();
        case PdmNumColors:
            return m_like->colorCount();
        case PdmDepth:
            return m_like->depth();
        case PdmDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
            return m_like->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_like;
    mutable TextCatcher m_engine;
};

// What a widget paints as text, in window coordinates.
QList<Run> textsOf(QWidget* widget)
{
    TextSurface surface(widget);
    widget->render(&surface, QPoint(), QRegion(), {}); // the widget alone, without its children
    QList<Run> runs = surface.runs();
    const QPoint offset = widget->mapTo(widget->window(), QPoint());
    for (Run& run : runs)
        run.origin += offset;
    return runs;
}

// The pixels of an image at least as opaque as `alpha`, placed at `corner`.
QRegion opaquePixels(const QImage& image, int alpha, QPoint corner, const QRect& except = {})
{
    std::vector<QRect> spans; // row by row, left to right, as a region is made
    const auto opaque = [&](int x, int y) { return !except.contains(x, y) && qAlpha(image.pixel(x, y)) >= alpha; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y))
                continue;
            const int start = x;
            while (x + 1 < image.width() && opaque(x + 1, y))
                ++x;
            spans.emplace_back(start, y, x - start + 1, 1);
        }
    QRegion pixels;
    pixels.setRects(spans.data(), int(spans.size()));
    return pixels.translated(corner);
}

// The device pixels a text covers at this scale, counting every pixel at
// least half covered.
struct Ink {
    QRect bounds;
    QRegion pixels;
    Ink& operator|=(const Ink& other)
    {
        bounds |= other.bounds;
        pixels |= other.pixels;
        return *this;
    }
};

// A run drawn alone and unclipped, at the same place within the device
// pixels as on the window.
Ink inkOf(const Run& run, qreal scale)
{
    const QFontMetricsF metrics(run.font);
    const QRectF bounds = metrics.boundingRect(run.text).adjusted(-8, -8, 8, 8).translated(run.origin);
    // A corner on whole device pixels at 125 %, 150 % and 200 %.
    const QPoint corner(int(std::floor(bounds.left() / 4)) * 4, int(std::floor(bounds.top() / 4)) * 4);
    const QSize size(int(std::ceil(bounds.width())) + 8, int(std::ceil(bounds.height())) + 8);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(run.font);
    painter.setPen(Qt::black);
    painter.drawText(run.origin - corner, run.text);
    painter.end();

    const QPoint deviceCorner(int(std::lround(corner.x() * scale)), int(std::lround(corner.y() * scale)));
    const QRegion pixels = opaquePixels(image, 128, deviceCorner);
    return {pixels.boundingRect(), pixels};
}

// A rectangle of window coordinates in device pixels: the pixels it
// covers whole at this scale.
QRect devicePixels(const QRect& logical, qreal scale)
{
    const int left = int(std::ceil(logical.left() * scale - 1e-9));
    const int top = int(std::ceil(logical.top() * scale - 1e-9));
    const int right = int(std::floor((logical.left() + logical.width()) * scale + 1e-9));
    const int bottom = int(std::floor((logical.top() + logical.height()) * scale + 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The device pixels a rectangle of window coordinates touches at this scale.
QRect touchedPixels(const QRect& logical, qreal scale)
{
    const int left = int(std::floor(logical.left() * scale + 1e-9));
    const int top = int(std::floor(logical.top() * scale + 1e-9));
    const int right = int(std::ceil((logical.left() + logical.width()) * scale - 1e-9));
    const int bottom = int(std::ceil((logical.top() + logical.height()) * scale - 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect inWindow(const QWidget* widget, const QRect& rect)
{
    return rect.translated(widget->mapTo(widget->window(), QPoint()));
}

// A frame drawn by the window, in device pixels: the thin lines round a
// group, a line of its own, or the frame a group box draws round its
// buttons, with the room inside it.
struct Border {
    QString owner;
    QRect outer;
    QRect inner; // empty for a line
    QRegion lines;
};

// The pixels of a group box's own frame, as the style draws it: what the
// box paints, without its children and its title.
Border groupFrame(QGroupBox* group, qreal scale)
{
    QImage image(group->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    group->render(&image, QPoint(), QRegion(), {});
    QRect title;
    for (const Run& run : textsOf(group))
        title |= inkOf(run, scale).bounds;
    const QPoint corner = touchedPixels(inWindow(group, group->rect()), scale).topLeft();
    title.translate(-corner);

    // Faint as its lines may be drawn, they are lines.
    const QRegion lines = opaquePixels(image, 32, QPoint(), title);
    const auto drawn = [&](int x, int y) { return lines.contains(QPoint(x, y)); };
    // From the middle outwards to the first line on each side.
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    int top = cy, bottom = cy, left = cx, right = cx;
    while (top > 0 && !drawn(cx, top - 1))
        --top;
    while (bottom < image.height() - 1 && !drawn(cx, bottom + 1))
        ++bottom;
    while (left > 0 && !drawn(left - 1, cy))
        --left;
    while (right < image.width() - 1 && !drawn(right + 1, cy))
        ++right;
    return {group->objectName(), touchedPixels(inWindow(group, group->rect()), scale),
            QRect(QPoint(left, top), QPoint(right, bottom)).translated(corner), lines.translated(corner)};
}

QList<Border> bordersOf(QWidget* window)
{
    const qreal scale = window->devicePixelRatioF();
    QList<Border> borders;
    for (QFrame* frame : window->findChildren<QFrame*>()) {
        if (!frame->isVisible() || qobject_cast<QGroupBox*>(frame))
            continue;
        const QFrame::Shape shape = frame->frameShape();
        const QRect outer = inWindow(frame, frame->rect());
        const int w = frame->lineWidth();
        const QRect inner = outer.adjusted(w, w, -w, -w);
        // The lines take every pixel they touch, the room inside only whole ones.
        if (shape == QFrame::Box)
            borders.append({frame->objectName(), touchedPixels(outer, scale), devicePixels(inner, scale),
                            QRegion(touchedPixels(outer, scale)) - touchedPixels(inner, scale)});
        else if (shape == QFrame::HLine || shape == QFrame::VLine)
            borders.append({frame->objectName(), touchedPixels(outer, scale), QRect(), touchedPixels(outer, scale)});
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->isVisible())
            borders.append(groupFrame(group, scale));
    return borders;
}

// Widgets whose text is the user's and scrolls: not laid out by the window.
bool showsTypedText(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// The controls that cover what lies under them, which another text must not run into.
bool isOpaqueControl(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QPushButton*>(widget);
}

QString nameOf(const Border& border)
{
    if (!border.owner.isEmpty())
        return border.owner;
    const QRect& r = border.outer;
    return QStringLiteral("the frame at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

using Opener = std::function<std::unique_ptr<QWidget>(ui::Services&)>;

struct WindowCase {
    QString name;
    Opener open;
    const char* shown = "タイトルウィンドウにもどる"; // a text the window shows
};

// Every shape window, then the title window and the version dialog.
const std::vector<WindowCase>& windowCases()
{
    static const std::vector<WindowCase> cases = [] {
        std::vector<WindowCase> all;
        for (const test::ShapeWindow& shape : test::shapeWindows())
            all.push_back(
                {shape.name, [open = shape.open](ui::Services& s) -> std::unique_ptr<QWidget> { return open(s); }});
        all.push_back(
            {QStringLiteral("frmTav"),
             [](ui::Services& s) -> std::unique_ptr<QWidget> { return std::make_unique<app::TitleWindow>(s); },
             "終了"});
        all.push_back(
            {QStringLiteral("frmAbout"),
             [](ui::Services& s) -> std::unique_ptr<QWidget> { return std::make_unique<app::AboutWindow>(s); }, "OK"});
        return all;
    }();
    return cases;
}

// Every text the window lays out, checked against the places: inside the
// widget that draws it, inside the innermost frame round that widget, off
// every line of another frame, off every control of which it is not part and
// off every other text. Returns the faults, one line each, and adds the texts
// it saw to `seen`.
QStringList misplacedTexts(QWidget* window, QStringList& seen)
{
    const qreal scale = window->devicePixelRatioF();
    const QList<Border> borders = bordersOf(window);
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && isOpaqueControl(w))
            controls.append(w);

    QStringList faults;
    QList<std::pair<QWidget*, Ink>> inks;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || showsTypedText(widget))
            continue;
        const QList<Run> runs = textsOf(widget);
        if (runs.isEmpty())
            continue;

        Ink drawn;
        QString text;
        for (const Run& run : runs) {
            drawn |= inkOf(run, scale);
            text += run.text;
        }
        seen << text;
        const QRect ink = drawn.bounds;
        const QRect place = touchedPixels(inWindow(widget, widget->rect()), scale);
        const QString what = nameOf(widget) + QStringLiteral(" \"") + text + QStringLiteral("\"");
        const auto fault = [&](const QString& how) {
            faults << QStringLiteral("%1 %2 (ink %3,%4 %5x%6)")
                          .arg(what, how)
                          .arg(ink.x())
                          .arg(ink.y())
                          .arg(ink.width())
                          .arg(ink.height());
        };
        if (!place.contains(ink))
            fault(QStringLiteral("leaves its place %1,%2 %3x%4")
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height()));

        // The innermost frame round the widget holds its text; no line of
        // any other frame runs through it.
        const QRect own = touchedPixels(inWindow(widget, widget->rect()), scale);
        const Border* frame = nullptr;
        for (const Border& b : borders)
            if (!b.inner.isNull() && b.inner.contains(own.center()) && !own.contains(b.outer) &&
                (!frame || frame->outer.contains(b.outer)))
                frame = &b;
        if (frame && !frame->inner.contains(ink))
            fault(QStringLiteral("leaves %1").arg(nameOf(*frame)));
        for (const Border& b : borders)
            if (!own.contains(b.outer) && b.lines.intersects(drawn.pixels))
                fault(QStringLiteral("crosses a line of %1").arg(nameOf(b)));
        for (QWidget* control : controls)
            if (control != widget && !control->isAncestorOf(widget) && !widget->isAncestorOf(control) &&
                drawn.pixels.intersects(touchedPixels(inWindow(control, control->rect()), scale)))
                fault(QStringLiteral("runs into %1").arg(nameOf(control)));
        for (const auto& [other, otherInk] : inks)
            if (otherInk.pixels.intersects(drawn.pixels))
                fault(QStringLiteral("runs into the text of %1").arg(nameOf(other)));
        inks.append({widget, drawn});
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    test::FakeRegistry m_registry;
    ui::Services m_services{m_warnings, m_shell, {".", ","}, m_registry};

    static void show(QWidget* window)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    void textsStayInTheirPlaces_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < int(windowCases().size()); ++i)
            QTest::newRow(qPrintable(windowCases()[std::size_t(i)].name)) << i;
    }
    void textsStayInTheirPlaces()
    {
        QFETCH(int, window);
        const WindowCase& c = windowCases()[std::size_t(window)];
        const std::unique_ptr<QWidget> shown = c.open(m_services);
        show(shown.get());

        QStringList seen;
        QStringList faults = misplacedTexts(shown.get(), seen);
        // Every row of the catalogue, as the labels show it once chosen.
        if (auto* list = shown->findChild<QListWidget*>(QStringLiteral("List1")))
            for (int row = 0; row < list->count(); ++row) {
                list->setCurrentRow(row);
                for (const QString& f : misplacedTexts(shown.get(), seen))
                    if (!faults.contains(f))
                        faults << f;
                const QString chosen = test::control<QLabel>(shown.get(), QStringLiteral("LabelSentaku"))->text();
                QVERIFY2(chosen.isEmpty() || seen.contains(chosen), qPrintable(chosen));
            }
        // The texts are those the window shows.
        QVERIFY(seen.contains(QString::fromUtf8(c.shown)));
        for (const QString& f : faults)
            qInfo().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts out of place").arg(faults.size())));
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
