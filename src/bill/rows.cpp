/*
 * Writes bill rows by appending them to the caller's string, either as CSV fields in a fixed
 * column order or as one JSON object per line. Layout decides whether the price and amount columns
 * exist, and its outputColumns is the order that the header, the lines and the totals must all
 * agree on. For CSV the header has to be appended first, then the lines, then the totals; nothing
 * here checks that order or keeps state between calls.
 */
#include "rows.h"

#include "csv.h"
#include "json.h"
#include "totaltexts.h"

namespace tav::bill {

namespace {

// The order is that of lineColumns with priceColumn last, so each value lands under its heading.
// The pointers refer into the line, which must outlive the result.
std::vector<const std::string*> inputsOf(const Line& line, Layout layout)
{
    std::vector<const std::string*> inputs{&line.kind,     &line.size,     &line.length,
                                           &line.quantity, &line.material, &line.note};
    if (layout.priced)
        inputs.push_back(&line.unitPrice);
    return inputs;
}

// An empty material marks the overall total. CSV needs a full-width row with blanks in the unused
// columns, while JSON leaves out what is empty.
void appendTotal(std::string& out, Format format, Layout layout, std::string_view material,
                 const Totals::Material& total)
{
    const TotalTexts texts = totalTexts(total);
    if (format == Format::Csv) {
        // After the inputs come unit_mass, piece_weight, line_weight and amount, hence the offsets
        // 2 and 3. A priced bill has 7 inputs, so the weight goes to column 9, the amount to 10
        // and the error to 11, counted from 0. Index 4 is the material column in either layout.
        const std::size_t inputs = layout.inputColumns();
        std::vector<std::string> row(layout.outputColumns().size());
        row[0] = "total";
        row[4] = std::string(material);
        row[inputs + 2] = texts.kg;
        if (layout.priced)
            row[inputs + 3] = texts.yen;
        row.back() = texts.error;
        appendCsvRow(out, row);
        return;
    }
    JsonObject object;
    object.add("kind", "total");
    // A total with an error shows the error in place of its weight.
    if (!texts.error.empty())
        object.add("error", texts.error);
    else
        object.add("line_weight", texts.kg);
    if (!texts.yen.empty())
        object.add("amount", texts.yen);
    if (!material.empty())
        object.add("material", material);
    object.appendTo(out);
    out += '\n';
}

} // namespace

std::vector<std::string_view> Layout::outputColumns() const
{
    std::vector<std::string_view> columns(lineColumns.begin(), lineColumns.end());
    if (priced)
        columns.push_back(priceColumn);
    columns.insert(columns.end(), {"unit_mass", "piece_weight", "line_weight"});
    if (priced)
        columns.push_back("amount");
    // The error column stays last, since appendTotal reaches it through row.back().
    columns.push_back("error");
    return columns;
}

// JSON rows carry their own names, so only CSV gets a header.
void appendHeader(std::string& out, Format format, Layout layout)
{
    if (format != Format::Csv)
        return;
    const std::vector<std::string_view> columns = layout.outputColumns();
    appendCsvRow(out, std::vector<std::string>(columns.begin(), columns.end()));
}

void appendLine(std::string& out, Format format, Layout layout, std::size_t number, const Line& line,
                const LineAnswer& answer)
{
    const std::vector<const std::string*> inputs = inputsOf(line, layout);
    const std::string lineWeight = answer.lineWeight();
    const std::string amount = answer.amount();
    // The CSV branch writes these by position alone, so their order must follow outputColumns
    // after the inputs.
    std::vector<std::pair<std::string_view, const std::string*>> answers{
        {"unit_mass", &answer.unitMass}, {"piece_weight", &answer.pieceWeight}, {"line_weight", &lineWeight}};
    if (layout.priced)
        answers.emplace_back("amount", &amount);
    answers.emplace_back("error", &answer.error);
    if (format == Format::Csv) {
        // Every input can end with a comma because the answers always follow it.
        for (const std::string* input : inputs) {
            appendCsvField(out, *input);
            out += ',';
        }
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (i > 0)
                out += ',';
            appendCsvField(out, *answers[i].second);
        }
        out += '\n';
        return;
    }
    // The members in the order of their names, as every JSON row is written;
    // a row needs no object of its own to sort. An answer is left out when
    // empty, an input never; "line" is the number.
    const std::string numberText = std::to_string(number);
    // A null text drops the member altogether, which is how an unpriced bill loses unit_price
    // although inputs are otherwise written even when empty.
    const struct {
        std::string_view name;
        const std::string* text;
        bool input;
    } members[] = {
        {"amount", &amount, false},
        {"error", &answer.error, false},
        {"kind", &line.kind, true},
        {"length", &line.length, true},
        {"line", &numberText, true},
        {"line_weight", &lineWeight, false},
        {"material", &line.material, true},
        {"note", &line.note, true},
        {"piece_weight", &answer.pieceWeight, false},
        {"quantity", &line.quantity, true},
        {"size", &line.size, true},
        {"unit_mass", &answer.unitMass, false},
        {"unit_price", layout.priced ? &line.unitPrice : nullptr, true},
    };
    out += '{';
    bool first = true;
    for (const auto& [name, text, input] : members) {
        if (!text || (!input && text->empty()))
            continue;
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, name);
        out += ':';
        // The test compares addresses, not contents: the line number goes out as a bare JSON
        // number, while a note reading "3" is still quoted.
        if (text == &numberText)
            out += numberText;
        else
            appendJsonString(out, *text);
    }
    out += "}\n";
}

// The default line and answer have no error, so the row keeps its place and number in the output
// without reporting anything.
void appendBlank(std::string& out, Format format, Layout layout, std::size_t number)
{
    appendLine(out, format, layout, number, {}, {});
}

void appendTotals(std::string& out, Format format, Layout layout, const Totals& totals)
{
    totals.forEachMaterial([&](const Totals::Material& m) { appendTotal(out, format, layout, m.name, m); });
    appendTotal(out, format, layout, {}, totals.overallTotal());
}

} // namespace tav::bill
