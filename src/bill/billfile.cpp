/*
 * Reads CSV records into bill lines and writes lines back as CSV. RecordReader::read sorts a
 * record into blank, header or line and says what does not fit; readBillText runs it over a whole
 * text, carrying the header's price flag on to the records that follow. Records with a problem are
 * kept as text, which billText writes out unchanged.
 */
#include "billfile.h"

#include "csv.h"
#include "text.h"

#include <algorithm>
#include <utility>

namespace tav::bill {

namespace {

constexpr std::string_view brokenRecord = "CSVの形式が正しくありません（引用符の対応を確かめてください）";
constexpr std::string_view tooFewFields = "項目が足りません（kind,size,length,quantity が要ります）";
constexpr std::string_view tooManyFields = "項目が多すぎます（kind,size,length,quantity,material,note まで）";
constexpr std::string_view tooManyPricedFields =
    "項目が多すぎます（kind,size,length,quantity,material,note,unit_price まで）";

bool isHeader(const std::vector<std::string>& fields)
{
    // The first field alone decides; the other column names are not checked.
    return !fields.empty() && trimmed(fields[0]) == "kind";
}

bool namesPrice(const std::vector<std::string>& header)
{
    return header.size() > lineColumns.size() && trimmed(header[lineColumns.size()]) == priceColumn;
}

// The line's text of column `column`, from kind to unit_price.
template <typename L> auto* texts(L& line, std::size_t column)
{
    // Taking the pointer type from the line itself lets one function serve both const and mutable
    // lines. The index is not checked, so it must stay below 7.
    decltype(&line.kind) all[] = {&line.kind,     &line.size, &line.length,   &line.quantity,
                                  &line.material, &line.note, &line.unitPrice};
    return all[column];
}

} // namespace

bool isBlank(const Line& line)
{
    // The bound is inclusive because unit_price sits one past lineColumns.
    for (std::size_t i = 0; i <= lineColumns.size(); ++i)
        if (!trimmed(*texts(line, i)).empty())
            return false;
    return true;
}

RecordLine RecordReader::read(std::string_view record, bool first, bool priced)
{
    RecordLine read;
    if (trimmed(record).empty()) {
        read.kind = RecordLine::Kind::Blank;
        return read;
    }
    if (!m_parser.parse(record, m_fields)) {
        // No fields can be had from a broken record, so its whole text is put in the note.
        read.line.note = std::string(record);
        read.problem = brokenRecord;
        return read;
    }
    if (first && isHeader(m_fields)) {
        read.kind = RecordLine::Kind::Header;
        read.priced = namesPrice(m_fields);
        return read;
    }
    const std::size_t columns = lineColumns.size() + (priced ? 1 : 0);
    std::size_t used = m_fields.size();
    // Drops blank fields past the last column, as in rows padded with commas: without a price,
    // nine fields with the last three blank count as six. Blank fields within the columns still
    // count.
    while (used > columns && trimmed(m_fields[used - 1]).empty())
        --used;
    for (std::size_t i = 0; i < std::min(used, columns); ++i)
        *texts(read.line, i) = std::move(m_fields[i]);
    if (used < 4)
        read.problem = tooFewFields;
    else if (used > columns)
        read.problem = priced ? tooManyPricedFields : tooManyFields;
    return read;
}

std::optional<bool> headerOf(std::string_view record)
{
    FieldParser parser;
    std::vector<std::string> fields;
    if (!parser.parse(record, fields) || !isHeader(fields))
        return std::nullopt;
    return namesPrice(fields);
}

std::vector<FileLine> readBillText(std::string_view text, std::optional<bool> pricedPart)
{
    std::vector<FileLine> lines;
    RecordSplitter splitter;
    RecordReader reader;
    // A part has no header, so its first record is read as a line even if it starts with "kind".
    bool first = !pricedPart;
    bool priced = pricedPart.value_or(false);
    splitter.split(text, [&](std::string_view record) {
        RecordLine read = reader.read(record, std::exchange(first, false), priced);
        if (read.kind == RecordLine::Kind::Header) {
            priced = read.priced;
            return;
        }
        FileLine line;
        if (!read.problem.empty()) {
            line.record = std::string(record);
            line.problem = read.problem;
        }
        line.line = std::move(read.line);
        lines.push_back(std::move(line));
    });
    return lines;
}

std::string billText(const std::vector<FileLine>& lines, std::string_view lineEnd)
{
    std::string out;
    std::vector<std::string> fields(lineColumns.begin(), lineColumns.end());
    fields.emplace_back(priceColumn);
    appendCsvRow(out, fields, lineEnd);
    for (const FileLine& line : lines) {
        if (line.record) {
            out += *line.record;
            out += lineEnd;
            continue;
        }
        // Written as a row, seven empty fields would give six commas, which read back as a line
        // and not as a blank record.
        if (isBlank(line.line)) {
            out += lineEnd;
            continue;
        }
        const Line& l = line.line;
        appendCsvRow(out, {l.kind, l.size, l.length, l.quantity, l.material, l.note, l.unitPrice}, lineEnd);
    }
    return out;
}

} // namespace tav::bill
