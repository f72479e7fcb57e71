#include "rows.h"

#include "core/numbers.h"
#include "core/warnings.h"
#include "csv.h"
#include "json.h"

namespace tav::bill {

namespace {

const NumberFormat scriptFormat{".", ","};

const std::string* columnOf(const Line& line, std::size_t i)
{
    const std::string* columns[] = {&line.kind, &line.size, &line.length, &line.quantity, &line.material, &line.note};
    return columns[i];
}

void appendTotal(std::string& out, Format format, std::string_view material, const Sum& sum)
{
    const std::string weight = sum.tooLarge() ? "" : gramsAsKg(sum.grams, scriptFormat);
    const std::string error = sum.tooLarge() ? std::string(warningText(Warning::TooLarge)) : "";
    if (format == Format::Csv) {
        std::vector<std::string> row(lineColumns.size() + answerColumns.size());
        row[0] = "total";
        row[4] = std::string(material);
        row[8] = weight;
        row[9] = error;
        appendCsvRow(out, row);
        return;
    }
    JsonObject object;
    object.add("kind", "total");
    if (sum.tooLarge())
        object.add("error", error);
    else
        object.add("line_weight", weight);
    if (!material.empty())
        object.add("material", material);
    object.appendTo(out);
    out += '\n';
}

} // namespace

void appendHeader(std::string& out, Format format)
{
    if (format != Format::Csv)
        return;
    std::vector<std::string> header(lineColumns.begin(), lineColumns.end());
    header.insert(header.end(), answerColumns.begin(), answerColumns.end());
    appendCsvRow(out, header);
}

void appendLine(std::string& out, Format format, std::size_t number, const Line& line, const LineAnswer& answer)
{
    const std::string lineWeight = answer.lineWeight();
    const std::string* answers[] = {&answer.unitMass, &answer.pieceWeight, &lineWeight, &answer.error};
    if (format == Format::Csv) {
        for (std::size_t i = 0; i < lineColumns.size(); ++i) {
            appendCsvField(out, *columnOf(line, i));
            out += ',';
        }
        for (std::size_t i = 0; i < answerColumns.size(); ++i) {
            if (i > 0)
                out += ',';
            appendCsvField(out, *answers[i]);
        }
        out += '\n';
        return;
    }
    JsonObject object;
    object.add("line", static_cast<std::int64_t>(number));
    for (std::size_t i = 0; i < lineColumns.size(); ++i)
        object.add(lineColumns[i], *columnOf(line, i));
    for (std::size_t i = 0; i < answerColumns.size(); ++i)
        if (!answers[i]->empty())
            object.add(answerColumns[i], *answers[i]);
    object.appendTo(out);
    out += '\n';
}

void appendBlank(std::string& out, Format format, std::size_t number)
{
    appendLine(out, format, number, {}, {});
}

void appendTotals(std::string& out, Format format, const Totals& totals)
{
    totals.forEachMaterial([&](const Totals::Material& m) { appendTotal(out, format, m.name, m.sum); });
    appendTotal(out, format, {}, totals.overall());
}

} // namespace tav::bill
