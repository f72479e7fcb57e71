#include "billclipboard.h"

#include "bill/csv.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tav::ui {

namespace {

bool endsCell(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// Where each of a line's texts is, as the header names its columns.
using Places = std::array<int, 7>; // kind, size, length, quantity, material, note, unit_price; -1 when absent

std::optional<int> fieldOf(const QString& caption)
{
    static const char* const names[7][2] = {
        {"種類", "kind"},     {"寸法", "size"}, {"長さ(mm)", "length"},       {"本数", "quantity"},
        {"材質", "material"}, {"備考", "note"}, {"単価(円/kg)", "unit_price"}};
    const QString trimmed = caption.trimmed();
    for (int f = 0; f < 7; ++f)
        if (trimmed == QString::fromUtf8(names[f][0]) || trimmed == QString::fromUtf8(names[f][1]))
            return f;
    return std::nullopt;
}

// A spreadsheet may put the columns in any order; the kind's caption among them makes the header.
bool isHeader(const QStringList& row)
{
    return std::any_of(row.begin(), row.end(), [](const QString& cell) { return fieldOf(cell) == 0; });
}

std::string* textOf(bill::Line& line, int field)
{
    std::string* texts[] = {&line.kind,     &line.size, &line.length,   &line.quantity,
                            &line.material, &line.note, &line.unitPrice};
    return texts[field];
}

} // namespace

QString tabCell(const QString& cell)
{
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"'))
        return cell;
    QString quoted = cell;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString rowsAsTabText(const BillModel& model, const std::vector<int>& rows)
{
    QString text;
    const auto addRow = [&](const auto& cellAt) {
        for (int c = 0; c < BillModel::ColumnCount; ++c) {
            if (c > 0)
                text += u'\t';
            text += tabCell(cellAt(c));
        }
        text += u'\n';
    };
    addRow([&](int c) { return model.headerData(c, Qt::Horizontal).toString(); });
    for (const int r : rows)
        if (r >= 0 && r < model.rowCount())
            addRow([&](int c) { return model.index(r, c).data().toString(); });
    return text;
}

std::vector<QStringList> tabRows(const QString& text)
{
    std::vector<QStringList> rows;
    const qsizetype n = text.size();
    qsizetype i = 0;
    QStringList row;
    while (i < n) {
        QString cell;
        bool quoted = false;
        if (text[i] == u'"') {
            // Quoted only when the quote closes; a lone quote is a character of the cell.
            qsizetype j = i + 1;
            QString inside;
            while (j < n) {
                if (text[j] == u'"') {
                    if (j + 1 < n && text[j + 1] == u'"') {
                        inside += u'"';
                        j += 2;
                        continue;
                    }
                    quoted = true;
                    ++j;
                    break;
                }
                inside += text[j++];
            }
            if (quoted) {
                cell = inside;
                i = j;
            }
        }
        while (i < n && !endsCell(text[i]))
            cell += text[i++];
        row << cell;
        if (i < n && text[i] == u'\t') {
            ++i;
            // A tab at the very end leaves one more, empty cell.
            if (i == n)
                row << QString();
            continue;
        }
        // A line end, or the end of the text.
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        if (i < n)
            ++i;
        rows.push_back(row);
        row.clear();
    }
    return rows;
}

std::vector<bill::FileLine> linesFromTabText(const QString& text)
{
    std::vector<QStringList> rows = tabRows(text);
    Places places{0, 1, 2, 3, 4, 5, 6};
    std::size_t first = 0;
    if (!rows.empty() && isHeader(rows.front())) {
        places.fill(-1);
        const QStringList& header = rows.front();
        for (int c = 0; c < header.size(); ++c)
            if (const std::optional<int> f = fieldOf(header[c]); f && places[*f] < 0)
                places[*f] = c;
        first = 1;
    }
    std::vector<bill::FileLine> lines;
    for (std::size_t r = first; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        bill::FileLine file;
        for (int f = 0; f < 7; ++f)
            if (places[f] >= 0 && places[f] < cells.size())
                *textOf(file.line, f) = cells[places[f]].toStdString();
        // Without a header every cell is a column of the file: more than it has stay as they were.
        qsizetype used = cells.size();
        if (first == 0)
            while (used > 7 && cells[used - 1].trimmed().isEmpty())
                --used;
        if (first == 0 && used > 7) {
            std::vector<std::string> fields;
            for (qsizetype c = 0; c < used; ++c)
                fields.push_back(cells[c].toStdString());
            std::string record;
            bill::appendCsvRow(record, fields, "");
            file.record = std::move(record);
            file.problem = "項目が多すぎます（kind,size,length,quantity,material,note,unit_price まで）";
        }
        lines.push_back(std::move(file));
    }
    return lines;
}

} // namespace tav::ui
