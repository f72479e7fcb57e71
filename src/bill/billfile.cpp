#include "billfile.h"

#include "csv.h"
#include "text.h"

#include <algorithm>
#include <utility>

namespace tav::bill {

namespace {

// The batch's messages for the same faults, so that a window and a script
// say the same of a line.
constexpr std::string_view brokenRecord = "CSVの形式が正しくありません（引用符の対応を確かめてください）";
constexpr std::string_view tooFewFields = "項目が足りません（kind,size,length,quantity が要ります）";
constexpr std::string_view tooManyFields = "項目が多すぎます（kind,size,length,quantity,material,note まで）";
constexpr std::string_view tooManyPricedFields =
    "項目が多すぎます（kind,size,length,quantity,material,note,unit_price まで）";

bool isHeader(const std::vector<std::string>& fields)
{
    return !fields.empty() && trimmed(fields[0]) == "kind";
}

// The line's text of column `column`, from kind to unit_price.
template <typename L> auto* texts(L& line, std::size_t column)
{
    decltype(&line.kind) all[] = {&line.kind,     &line.size, &line.length,   &line.quantity,
                                  &line.material, &line.note, &line.unitPrice};
    return all[column];
}

} // namespace

bool isBlank(const Line& line)
{
    for (std::size_t i = 0; i <= lineColumns.size(); ++i)
        if (!trimmed(*texts(line, i)).empty())
            return false;
    return true;
}

std::vector<FileLine> readBillText(std::string_view text, std::optional<bool> pricedPart)
{
    std::vector<FileLine> lines;
    RecordSplitter splitter;
    FieldParser parser;
    std::vector<std::string> fields;
    bool first = !pricedPart;
    bool priced = pricedPart.value_or(false);
    const auto record = [&](std::string_view record) {
        const bool atStart = std::exchange(first, false);
        FileLine line;
        if (trimmed(record).empty()) {
            lines.push_back(std::move(line));
            return;
        }
        if (!parser.parse(record, fields)) {
            line.record = std::string(record);
            line.problem = brokenRecord;
            line.line.note = std::string(record);
            lines.push_back(std::move(line));
            return;
        }
        const std::size_t columns = lineColumns.size() + (priced ? 1 : 0);
        if (atStart && isHeader(fields)) {
            priced = fields.size() > lineColumns.size() && trimmed(fields[lineColumns.size()]) == priceColumn;
            return;
        }
        std::size_t used = fields.size();
        while (used > columns && trimmed(fields[used - 1]).empty())
            --used;
        for (std::size_t i = 0; i < std::min(used, columns); ++i)
            *texts(line.line, i) = std::move(fields[i]);
        if (used < 4 || used > columns) {
            line.record = std::string(record);
            line.problem = used < 4 ? tooFewFields : priced ? tooManyPricedFields : tooManyFields;
        }
        lines.push_back(std::move(line));
    };
    splitter.split(text, record);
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
