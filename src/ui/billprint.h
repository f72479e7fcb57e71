#pragma once
// A bill on paper. Each page has a header (the title, the date, "2 / 3")
// and the column headers, then as many lines as fit; the totals per
// material and overall follow the last line. Every text is the model's, as
// the window shows it. The sheet is measured in the device's own units and
// fonts first (a cell wraps, so a row is as tall as its tallest cell), cut
// into pages, then drawn page by page.

#include <QDate>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace tav::ui {

class BillModel;

// What one page holds: a run of lines, then a run of the totals' rows (one
// per material in the order of the totals, then the overall total).
struct SheetPage {
    int firstLine = 0;
    int lines = 0;
    int firstTotal = 0;
    int totals = 0;
    bool operator==(const SheetPage&) const = default;
};

class BillSheet {
public:
    BillSheet(const BillModel& model, QString title, QDate date);

    // A4 portrait with the sheet's margins, as every print of a bill starts.
    static void setUpPage(QPagedPaintDevice& device);

    // The pages for the device's paper and resolution; never none.
    std::vector<SheetPage> paginate(QPagedPaintDevice& device) const;
    // Draws every page on the device: empty, or why the device took none.
    QString print(QPagedPaintDevice& device) const;

    // The columns printed, as model columns: the inputs and the answers.
    static const std::vector<int>& columns();
    // How the page header writes a date: 2026年1月2日.
    static QString dateText(QDate date);

private:
    struct Layout;
    Layout measure(QPagedPaintDevice& device) const;
    static std::vector<SheetPage> cut(const Layout& layout);

    const BillModel& m_model;
    QString m_title;
    QDate m_date;
};

// The bill as a PDF at `path`, replaced whole or left as it was: empty, or
// why it could not be written.
QString writeBillPdf(const BillModel& model, const QString& title, QDate date, const QString& path);

} // namespace tav::ui
