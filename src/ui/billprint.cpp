/*
 * Lays a bill out on A4 pages as a ruled table with its totals below, and paints it on a paged
 * device. measure() turns texts into column widths and row heights in the device's units, cut()
 * shares the rows out to pages by those heights, and print() draws by the same numbers. Measuring
 * and drawing both go through layOut(), so a text breaks the same way in both. The page and
 * resolution must be set before measuring, because sizes are read from the device. writeBillPdf()
 * runs the whole path into memory and writes a file only if it succeeds.
 */
#include "billprint.h"

#include "bill/totaltexts.h"
#include "billfileio.h"
#include "billmodel.h"
#include "billwindow.h"
#include "controls.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <numeric>

namespace tav::ui {

namespace {

constexpr double bodyPoints = 8;
constexpr double titlePoints = 12;
constexpr double marginMillimetres = 12;
// The same red that BillModel gives a faulty line in its table.
const QColor faultColour(192, 0, 0);
const QColor ruleColour(128, 128, 128);
const QColor headerFill(230, 230, 230);

// Matches the columns that BillModel::data aligns right, so the two tests should change together.
// Here it also decides which columns may take spare width.
bool isNumberColumn(int column)
{
    return column == BillModel::Length || column == BillModel::Quantity ||
           (column >= BillModel::UnitMass && column <= BillModel::Amount);
}

// A column's caption with its unit under it: "重量(kg)" in two lines keeps
// the number columns as narrow as their figures.
QString headerText(const BillModel& model, int column)
{
    QString caption = model.headerData(column, Qt::Horizontal).toString();
    const qsizetype unit = caption.indexOf(u'(');
    // Neither a caption without a bracket (-1) nor one that starts with it (0) is split. In
    // "重量(kg)" the bracket is at 2, so the separator goes in there. QTextLayout breaks a line at
    // this character.
    if (unit > 0)
        caption.insert(unit, QChar::LineSeparator);
    return caption;
}

// Each part is measured by itself, because horizontalAdvance() would add the parts up as one line.
qreal widestLine(const QFontMetricsF& metrics, const QString& text)
{
    qreal widest = 0;
    for (const QString& part : text.split(QChar::LineSeparator))
        widest = std::max(widest, metrics.horizontalAdvance(part));
    return widest;
}

// Lays `text` out in lines of `width`, broken between words or, for a word
// wider than the line, anywhere; returns its height.
qreal layOut(QTextLayout& layout, qreal width, Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set first: it decides how much text the line takes and so how high
        // it is and where the next one starts.
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += line.height();
    }
    layout.endLayout();
    return y;
}

qreal textHeight(const QString& text, const QFont& font, QPaintDevice* device, qreal width)
{
    QTextLayout layout(text, font, device);
    // Never less than one line of the font, so a row of empty cells still has a height. Passing
    // the device makes the fonts measure at its resolution.
    return std::max(layOut(layout, width, Qt::AlignLeft), QFontMetricsF(font, device).height());
}

// Only the box's corner and width count; its height does not clip the text. The colour is the
// painter's current pen, which callers set beforehand.
void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment alignment)
{
    QTextLayout layout(text, font, painter.device());
    layOut(layout, box.width(), alignment);
    layout.draw(&painter, box.topLeft());
}

// Column widths for `natural` widths in `total`: all of them when they fit,
// the room left over to the columns that wrap; otherwise the narrow columns
// whole and the wide ones an equal share of what remains.
std::vector<qreal> widths(const std::vector<qreal>& natural, const std::vector<bool>& wraps, qreal total)
{
    std::vector<qreal> out = natural;
    const qreal sum = std::accumulate(natural.begin(), natural.end(), qreal(0));
    // Spare room goes out in proportion to the natural widths. Widths 100, 50, 50 with the first
    // and last wrapping, in 260, leave 60 over: 40 to the first and 20 to the last, giving 140,
    // 50, 70.
    if (sum <= total) {
        qreal wrapping = 0;
        for (std::size_t i = 0; i < natural.size(); ++i)
            wrapping += wraps[i] ? natural[i] : 0;
        for (std::size_t i = 0; i < natural.size(); ++i)
            if (wraps[i] && wrapping > 0)
                out[i] += (total - sum) * natural[i] / wrapping;
        return out;
    }
    // Narrowest first, so that what a column leaves of its equal share passes to the wider ones.
    // Widths 30, 200, 100 in 240: 30 is under its share of 80, 100 under 105, and the widest gets
    // the 110 that remain. `wraps` plays no part here, so a number column can be cut too.
    std::vector<std::size_t> order(natural.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
    qreal left = total;
    for (std::size_t k = 0; k < order.size(); ++k) {
        out[order[k]] = std::min(natural[order[k]], left / static_cast<qreal>(order.size() - k));
        left -= out[order[k]];
    }
    return out;
}

// The left edge of each column: widths 30, 100, 110 start at 0, 30 and 130.
std::vector<qreal> offsets(const std::vector<qreal>& widths)
{
    std::vector<qreal> x(widths.size(), 0);
    for (std::size_t i = 1; i < widths.size(); ++i)
        x[i] = x[i - 1] + widths[i - 1];
    return x;
}

} // namespace

// Everything the pages need, in the device's units.
struct BillSheet::Layout {
    QPaintDevice* device = nullptr;
    QFont font;
    QFont bold;
    QFont titleFont;
    qreal width = 0;
    qreal height = 0;
    qreal pad = 0;  // left and right of a cell's text
    qreal vpad = 0; // above and below it
    qreal lineHeight = 0;
    qreal rule = 0;

    QString titleText;
    qreal titleWidth = 0;
    qreal pageHeader = 0; // the title line and the gap below it

    std::vector<qreal> x; // of each printed column
    std::vector<qreal> w;
    qreal columnHeader = 0;
    std::vector<qreal> lines; // the height of each line's row

    // Name, weight or error, tonnes and amount; the last row is the overall total, which print()
    // recognises by its place.
    std::vector<std::array<QString, 4>> totals;
    std::array<qreal, 4> tx{};
    std::array<qreal, 4> tw{};
    qreal totalsGap = 0; // above the block: a blank and its caption
    qreal totalsHeader = 0;
    std::vector<qreal> totalRows;

    // The height for rows on a page with the bill's column headers.
    qreal linesRoom() const { return height - pageHeader - columnHeader; }
    // For a page that only continues the totals. The totals' own header is not taken off here;
    // cut() counts it among the rows.
    qreal totalsRoom() const { return height - pageHeader; }
};

BillSheet::BillSheet(const BillModel& model, QString title, QDate date)
    : m_model(model), m_title(std::move(title)), m_date(date)
{
}

// Message is left out, since its text is printed across the columns from UnitMass on. The typed
// columns but UnitPrice must stay in front of UnitMass: measure() and print() take everything
// before it as the part a faulty row still shows.
const std::vector<int>& BillSheet::columns()
{
    static const std::vector<int> printed = {BillModel::Kind,      BillModel::Size,        BillModel::Length,
                                             BillModel::Quantity,  BillModel::Material,    BillModel::Note,
                                             BillModel::UnitMass,  BillModel::PieceWeight, BillModel::LineWeight,
                                             BillModel::UnitPrice, BillModel::Amount};
    return printed;
}

QString BillSheet::dateText(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// To be called before paginate() or print(), which take the page's size from the device.
void BillSheet::setUpPage(QPagedPaintDevice& device)
{
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                    QPageLayout::Millimeter));
}

BillSheet::Layout BillSheet::measure(QPagedPaintDevice& device) const
{
    Layout l;
    l.device = &device;
    l.font = windowFont(bodyPoints);
    l.bold = windowFont(bodyPoints, true);
    l.titleFont = windowFont(titlePoints, true);
    l.width = device.width();
    l.height = device.height();
    const QFontMetricsF metrics(l.font, &device);
    const QFontMetricsF boldMetrics(l.bold, &device);
    l.lineHeight = metrics.height();
    l.pad = metrics.averageCharWidth() * 0.8;
    l.vpad = l.lineHeight * 0.15;
    // A two-hundredth of an inch, but at least one unit so that the line does not vanish: 3 at 600
    // dpi, 1 at 96 dpi.
    l.rule = std::max<qreal>(1, device.logicalDpiY() / 200.0);

    // The date and the widest page number take the right of the title line.
    l.titleText = m_title.trimmed().isEmpty() ? QStringLiteral("部材表") : m_title.trimmed();
    // A third of the page is kept for the title even beside a wide date; a longer title wraps and
    // makes the page header higher, which the next step measures.
    l.titleWidth =
        std::max<qreal>(l.width / 3, l.width - metrics.horizontalAdvance(dateText(m_date)) -
                                         metrics.horizontalAdvance(QStringLiteral("9999 / 9999")) - 4 * l.pad);
    l.pageHeader = std::max(textHeight(l.titleText, l.titleFont, &device, l.titleWidth), l.lineHeight) + l.lineHeight;

    // Every column as wide as its widest text, the message of a refused line aside.
    const std::vector<int>& cols = columns();
    std::vector<qreal> natural(cols.size());
    std::vector<bool> wraps(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // Starts from the bold caption, so that a column of short or empty texts is still wide
        // enough for its header.
        natural[i] = widestLine(boldMetrics, headerText(m_model, cols[i]));
        wraps[i] = !isNumberColumn(cols[i]);
    }
    const int rows = m_model.rowCount();
    for (int r = 0; r < rows; ++r) {
        const bool faulty = !m_model.message(r).isEmpty();
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (!faulty || cols[i] < BillModel::UnitMass)
                natural[i] =
                    std::max(natural[i], metrics.horizontalAdvance(m_model.index(r, cols[i]).data().toString()));
    }
    for (qreal& n : natural)
        n += 2 * l.pad + l.rule; // and a hair, so that a measured text is never wrapped
    l.w = widths(natural, wraps, l.width);
    l.x = offsets(l.w);

    l.columnHeader = 0;
    // Measured only now that the widths are final, because a column squeezed below its natural
    // width can wrap its header into more lines.
    for (std::size_t i = 0; i < cols.size(); ++i)
        l.columnHeader =
            std::max(l.columnHeader, textHeight(headerText(m_model, cols[i]), l.bold, &device, l.w[i] - 2 * l.pad));
    l.columnHeader += 2 * l.vpad;

    // The place in columns() where a faulty row's message begins: 6, after Kind to Note. From
    // there the message has the room up to the page's right edge.
    const auto span = static_cast<std::size_t>(
        std::find(cols.begin(), cols.end(), static_cast<int>(BillModel::UnitMass)) - cols.begin());
    const qreal spanWidth = l.width - l.x[span];
    l.lines.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const QString message = m_model.message(r);
        qreal h = 0;
        for (std::size_t i = 0; i < (message.isEmpty() ? cols.size() : span); ++i)
            h = std::max(h,
                         textHeight(m_model.index(r, cols[i]).data().toString(), l.font, &device, l.w[i] - 2 * l.pad));
        if (!message.isEmpty())
            h = std::max(h, textHeight(message, l.font, &device, spanWidth - 2 * l.pad));
        l.lines.push_back(h + 2 * l.vpad);
    }

    // The totals as the window lists them.
    const auto addTotal = [&l](const QString& name, const bill::Totals::Material& m) {
        const bill::TotalTexts t = bill::totalTexts(m);
        l.totals.push_back({name, QString::fromStdString(t.error.empty() ? t.kg : t.error),
                            QString::fromStdString(t.tonnes), QString::fromStdString(t.yen)});
    };
    m_model.totals().forEachMaterial(
        [&](const bill::Totals::Material& m) { addTotal(QString::fromStdString(m.name), m); });
    // Added last and in all cases, so there is at least one row of totals; cut() relies on this
    // when it takes totalRows.front().
    addTotal(QStringLiteral("合計"), m_model.totals().overallTotal());
    const std::array<QString, 4> totalCaptions = {QStringLiteral("材質"), QStringLiteral("重量(kg)"),
                                                  QStringLiteral("重量(t)"), QStringLiteral("金額(円)")};
    std::vector<qreal> tNatural(4);
    for (std::size_t c = 0; c < 4; ++c) {
        tNatural[c] = boldMetrics.horizontalAdvance(totalCaptions[c]);
        for (const auto& row : l.totals)
            tNatural[c] = std::max(tNatural[c], metrics.horizontalAdvance(row[c]));
        tNatural[c] += 2 * l.pad + l.rule;
    }
    // Only as wide as its texts; a long material name wraps within half the page.
    tNatural[0] = std::min(tNatural[0], l.width / 2);
    const qreal tSum = std::accumulate(tNatural.begin(), tNatural.end(), qreal(0));
    // Given no more than their own sum, the columns have no spare room to share out and keep their
    // natural widths; only a sum beyond the page makes them shrink.
    const std::vector<qreal> tWidths = widths(tNatural, {true, false, false, false}, std::min(tSum, l.width));
    const std::vector<qreal> tOffsets = offsets(tWidths);
    std::copy(tWidths.begin(), tWidths.end(), l.tw.begin());
    std::copy(tOffsets.begin(), tOffsets.end(), l.tx.begin());
    // A blank line, the caption and a little space below it; print() sets the caption one line
    // height down to match.
    l.totalsGap =
        l.lineHeight + std::max(textHeight(QStringLiteral("合計"), l.bold, &device, l.width), l.lineHeight) + l.vpad;
    for (std::size_t c = 0; c < 4; ++c)
        l.totalsHeader = std::max(l.totalsHeader, textHeight(totalCaptions[c], l.bold, &device, l.tw[c] - 2 * l.pad));
    l.totalsHeader += 2 * l.vpad;
    for (const auto& row : l.totals) {
        qreal h = 0;
        for (std::size_t c = 0; c < 4; ++c)
            h = std::max(h, textHeight(row[c], l.font, &device, l.tw[c] - 2 * l.pad));
        l.totalRows.push_back(h + 2 * l.vpad);
    }
    return l;
}

// Fills pages with the bill's lines first, then continues on the last of them with the totals. `y`
// is the height used so far on the current page, and a page is pushed only once it is complete.
std::vector<SheetPage> BillSheet::cut(const Layout& l)
{
    std::vector<SheetPage> pages;
    SheetPage page;
    qreal y = 0; // below the column headers
    const int lineCount = static_cast<int>(l.lines.size());
    for (int i = 0; i < lineCount; ++i) {
        const qreal h = l.lines[static_cast<std::size_t>(i)];
        // With room for 100 and rows of 40, the third would reach 120 and starts a new page. A row
        // higher than a whole page still goes on an empty one, as the first test keeps a page
        // without lines from being pushed.
        if (page.lines > 0 && y + h > l.linesRoom()) {
            pages.push_back(page);
            page = {i, 0, 0, 0};
            y = 0;
        }
        ++page.lines;
        y += h;
    }
    // The totals begin under a line of the bill, never alone at the top of a page.
    const qreal lead = l.totalsGap + l.totalsHeader + l.totalRows.front();
    // If the gap, the header and the first total do not fit, the last line moves over with them.
    // With room for 100, two rows of 40 and 30 needed, 110 is too much, so the second row opens
    // the next page and the totals follow it. A page's only line stays, or an empty page would be
    // left behind.
    if (y + lead > l.linesRoom() && page.lines > 1) {
        --page.lines;
        pages.push_back(page);
        page = {lineCount - 1, 1, 0, 0};
        y = l.lines.back();
    }
    y += l.totalsGap + l.totalsHeader;
    qreal room = l.linesRoom();
    const int totalCount = static_cast<int>(l.totalRows.size());
    for (int j = 0; j < totalCount; ++j) {
        const qreal h = l.totalRows[static_cast<std::size_t>(j)];
        // The first row of totals stays where it was begun, even if it overruns the page; only
        // later ones can start a new page.
        if (page.totals > 0 && y + h > room) {
            // A page of totals alone has their headers and no others.
            pages.push_back(page);
            // `j` is above 0 here, and with no lines on the page that tells print() to leave out
            // the bill's headers and the caption. The header of the totals is repeated, so `y`
            // starts below it.
            page = {lineCount, 0, j, 0};
            y = l.totalsHeader;
            room = l.totalsRoom();
        }
        ++page.totals;
        y += h;
    }
    // Pushed without a test, so a bill with no lines still gives one page, with its totals.
    pages.push_back(page);
    return pages;
}

std::vector<SheetPage> BillSheet::paginate(QPagedPaintDevice& device) const
{
    return cut(measure(device));
}

// Measures and cuts afresh for this device, then paints page by page. Returns an empty text on
// success, else a message to show to the user.
QString BillSheet::print(QPagedPaintDevice& device) const
{
    const Layout l = measure(device);
    const std::vector<SheetPage> pages = cut(l);
    const std::vector<int>& cols = columns();
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("印刷を始められませんでした");
    const QPen rule(ruleColour, l.rule);
    // Takes off the padding that measure() added; the width is kept at 1 or more so that a very
    // narrow column still has a line to lay out.
    const auto cellBox = [&l](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(x + l.pad, y + l.vpad, std::max<qreal>(w - 2 * l.pad, 1), h - 2 * l.vpad);
    };
    const QString date = dateText(m_date);
    const auto span = static_cast<std::size_t>(
        std::find(cols.begin(), cols.end(), static_cast<int>(BillModel::UnitMass)) - cols.begin());

    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The painter begins on the first page, so a new one is asked for only from the second on.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("%1 ページ目を始められませんでした").arg(p + 1);
        }
        const SheetPage& page = pages[p];
        painter.setPen(Qt::black);
        drawText(painter, QRectF(0, 0, l.titleWidth, l.pageHeader), l.titleText, l.titleFont, Qt::AlignLeft);
        const QString number = QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size());
        // Room for the widest number expected, whatever this page's is, so that the date stands in
        // the same place on each page.
        const qreal numberWidth = QFontMetricsF(l.font, &device).horizontalAdvance(QStringLiteral("9999 / 9999"));
        drawText(painter, QRectF(l.width - numberWidth, 0, numberWidth, l.lineHeight), number, l.font, Qt::AlignRight);
        // When the title has not been held at its third of the page, this box is the date's width
        // and two pads: measure() left four pads free and two go between the date and the number.
        drawText(painter, QRectF(l.titleWidth, 0, l.width - numberWidth - l.titleWidth - 2 * l.pad, l.lineHeight), date,
                 l.font, Qt::AlignRight);
        qreal y = l.pageHeader;

        // Must hold for just the pages that cut() filled by linesRoom(): those with lines, and the
        // single page of a bill without any, where the totals start.
        if (page.lines > 0 || page.firstTotal == 0) {
            painter.fillRect(QRectF(0, y, l.width, l.columnHeader), headerFill);
            for (std::size_t i = 0; i < cols.size(); ++i)
                drawText(painter, cellBox(l.x[i], y, l.w[i], l.columnHeader), headerText(m_model, cols[i]), l.bold,
                         isNumberColumn(cols[i]) ? Qt::AlignRight : Qt::AlignLeft);
            y += l.columnHeader;
            painter.setPen(rule);
            painter.drawLine(QPointF(0, y), QPointF(l.width, y));
        }
        for (int r = page.firstLine; r < page.firstLine + page.lines; ++r) {
            const qreal h = l.lines[static_cast<std::size_t>(r)];
            const QString message = m_model.message(r);
            // Set anew for each row, since the line drawn under the row before left the grey pen
            // in place.
            painter.setPen(message.isEmpty() ? QColor(Qt::black) : faultColour);
            for (std::size_t i = 0; i < (message.isEmpty() ? cols.size() : span); ++i)
                drawText(painter, cellBox(l.x[i], y, l.w[i], h), m_model.index(r, cols[i]).data().toString(), l.font,
                         isNumberColumn(cols[i]) ? Qt::AlignRight : Qt::AlignLeft);
            // Runs from UnitMass to the right edge, the width its height was measured for.
            if (!message.isEmpty())
                drawText(painter, cellBox(l.x[span], y, l.width - l.x[span], h), message, l.font, Qt::AlignLeft);
            y += h;
            painter.setPen(rule);
            painter.drawLine(QPointF(0, y), QPointF(l.width, y));
        }

        if (page.totals == 0)
            continue;
        // A continued page repeats the totals' header but neither the caption nor the gap, just as
        // cut() counted it.
        if (page.firstTotal == 0) {
            painter.setPen(Qt::black);
            drawText(painter, QRectF(0, y + l.lineHeight, l.width, l.totalsGap - l.lineHeight), QStringLiteral("合計"),
                     l.bold, Qt::AlignLeft);
            y += l.totalsGap;
        }
        // The right edge of the last column; the block is often narrower than the page, so its
        // fill and rule stop here.
        const qreal totalsWidth = l.tx[3] + l.tw[3];
        painter.fillRect(QRectF(0, y, totalsWidth, l.totalsHeader), headerFill);
        painter.setPen(Qt::black);
        const QString captions[] = {QStringLiteral("材質"), QStringLiteral("重量(kg)"), QStringLiteral("重量(t)"),
                                    QStringLiteral("金額(円)")};
        for (std::size_t c = 0; c < 4; ++c)
            drawText(painter, cellBox(l.tx[c], y, l.tw[c], l.totalsHeader), captions[c], l.bold,
                     c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        y += l.totalsHeader;
        for (int j = page.firstTotal; j < page.firstTotal + page.totals; ++j) {
            const auto& row = l.totals[static_cast<std::size_t>(j)];
            const qreal h = l.totalRows[static_cast<std::size_t>(j)];
            // The overall total comes last, in bold with a rule above it to set it off from the
            // materials.
            const bool overall = j + 1 == static_cast<int>(l.totals.size());
            painter.setPen(rule);
            if (overall)
                painter.drawLine(QPointF(0, y), QPointF(totalsWidth, y));
            painter.setPen(Qt::black);
            for (std::size_t c = 0; c < 4; ++c)
                drawText(painter, cellBox(l.tx[c], y, l.tw[c], h), row[c], overall ? l.bold : l.font,
                         c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            y += h;
        }
    }
    // Ending can fail as well, so a print counts as done only after this.
    if (!painter.end())
        return QStringLiteral("印刷を終えられませんでした");
    return {};
}

QString writeBillPdf(const BillModel& model, const QString& title, QDate date, const QString& path)
{
    // Drawn whole in memory first, so that a failed page leaves the old file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Has to precede print(), as all the measures are in units of this resolution.
        writer.setResolution(600);
        writer.setTitle(title.trimmed().isEmpty() ? QStringLiteral("部材表") : title.trimmed());
        writer.setCreator(QStringLiteral("Tavrilo"));
        BillSheet::setUpPage(writer);
        const QString why = BillSheet(model, title, date).print(writer);
        if (!why.isEmpty())
            return why;
    }

    // Reached only when all pages were drawn; its result becomes this function's answer.
    return writeWhole(path, pdf.data(), QStringLiteral("保存先"));
}

// The platform's boxes for printing, here with the rest of the printing.
QString StandardBillDialogs::pdfToWrite(QWidget* window, const QString& suggested)
{
    return fileToWrite(window, QStringLiteral("PDFに書き出す"), suggested,
                       QStringLiteral("PDF (*.pdf);;すべてのファイル (*)"), QStringLiteral(".pdf"));
}

// The dialog sets the user's choices on `printer` itself; false means it was closed without
// accepting.
bool StandardBillDialogs::choosePrinter(QWidget* window, QPrinter& printer)
{
    QPrintDialog dialog(&printer, window);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    return dialog.exec() == QDialog::Accepted;
}

void StandardBillDialogs::preview(QWidget* window, QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, window);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The dialog asks for the pages again when its settings change, so `paint` may run several
    // times and must start from the beginning each time. Capturing it by reference holds because
    // exec() does not return until the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* shown) { paint(*shown); });
    dialog.exec();
}

} // namespace tav::ui
