// The command line's bill of materials: any bytes. Every input line gives
// exactly one output row of ten fields, in order, then the totals; a line
// without an error has its weights, the totals add up the line weights to
// the gram or are refused beyond an exact kg text, no figure is an
// infinity, and the threaded reader's JSON has one object per row with the
// same figures and messages, however the input is cut.
//
// Input: how to cut the bytes (piece and block sizes), then the CSV itself.

#include "cli/batch.h"
#include "core/warnings.h"
#include "fuzz.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <vector>

using namespace tav;
using fuzz::check;

namespace {

// Sums of any number of lines, exact: both compilers of the fuzz targets
// have a 128-bit integer, as an extension.
__extension__ using Wide = __int128;

struct Output {
    std::string bytes;
    bool ok = false;
};

Output streamed(std::string_view csv, cli::Format format, std::size_t piece)
{
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    bool ok = false;
    {
        cli::Batch batch(out, format);
        for (std::size_t at = 0; at < csv.size(); at += piece)
            batch.feed(csv.substr(at, piece));
        batch.finish();
        ok = !batch.anyFailed();
    }
    std::fclose(out);
    Output result{std::string(buffer, length), ok};
    std::free(buffer);
    return result;
}

Output threaded(std::string_view csv, cli::Format format, std::size_t block)
{
    std::string copy(csv);
    // An empty buffer is no stream to fmemopen.
    std::FILE* in = copy.empty() ? std::fopen("/dev/null", "rb") : fmemopen(copy.data(), copy.size(), "rb");
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    const bool ok = cli::runBatch(in, out, format, 2, block);
    std::fclose(out);
    std::fclose(in);
    Output result{std::string(buffer, length), ok};
    std::free(buffer);
    return result;
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// The fields of one output row, as RFC 4180 writes them.
std::vector<std::string> fields(std::string_view row)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"')
                out.back() += row[++i];
            else if (c == '"')
                quoted = false;
            else
                out.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    check(!quoted, "every quoted output field is closed", row);
    return out;
}

// Kilograms with at most three decimals as whole grams.
std::int64_t grams(const std::string& kg)
{
    check(!kg.empty() && fuzz::showsNoInfinity(kg), "a weight is a finite figure", kg);
    const bool negative = kg.front() == '-';
    const std::size_t point = kg.find('.');
    const std::string whole = kg.substr(negative, point == std::string::npos ? std::string::npos : point - negative);
    std::string fraction = point == std::string::npos ? "" : kg.substr(point + 1);
    check(!whole.empty() && whole.size() <= 16 && fraction.size() <= 3 &&
              std::ranges::all_of(whole + fraction, [](char c) { return c >= '0' && c <= '9'; }),
          "a weight is whole kg with at most three decimals", kg);
    fraction.resize(3, '0');
    const std::int64_t g = std::stoll(whole) * 1000 + std::stoll(fraction);
    return negative ? -g : g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::size_t piece = 1 + input.pick(16);
    const std::size_t block = 3 + input.pick(64);
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const std::string_view bill = csv.substr(std::min<std::size_t>(size, 2));

    std::string_view body = bill;
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    const std::size_t inputLines = lines(body).size();

    const Output text = streamed(bill, cli::Format::Text, piece);
    const std::vector<std::string_view> rows = lines(text.bytes);
    check(!text.bytes.empty() && text.bytes.back() == '\n', "every output row ends its line");
    check(rows.size() > inputLines, "one row per input line, then the totals");
    const bool header =
        inputLines > 0 && rows[0] == "kind,size,length,quantity,material,note,unit_mass,piece_weight,line_weight,error";
    Wide lineSum = 0; // exact for any number of lines
    bool anyError = false;
    for (std::size_t i = header ? 1 : 0; i < inputLines; ++i) {
        const std::vector<std::string> f = fields(rows[i]);
        check(f.size() == 10, "every row has the six input and four output columns", rows[i]);
        if (!f[9].empty()) {
            anyError = true;
            check(f[7].empty() && f[8].empty(), "a line with an error has no weight", rows[i]);
            continue;
        }
        if (f[8].empty()) {
            check(std::ranges::all_of(f, &std::string::empty), "a line without weight or error is blank", rows[i]);
            continue;
        }
        if (!f[6].empty())
            check(fuzz::showsNoInfinity(f[6]), "a unit mass is a finite figure", f[6]);
        const std::int64_t line = grams(f[8]);
        const std::int64_t each = grams(f[7]);
        check(each != 0 ? line % each == 0 && line / each >= 1 : line == 0,
              "a line weighs its pieces times the quantity", rows[i]);
        lineSum += line;
    }
    // A total of 10^15 g or more has no exact kg text and is refused.
    const std::string tooLarge(warningText(Warning::TooLarge));
    constexpr Wide exact = exactGrams;
    std::map<std::string, int> perMaterial;
    Wide materialSum = 0;
    bool anyRefused = false;
    for (std::size_t i = inputLines; i < rows.size(); ++i) {
        const std::vector<std::string> f = fields(rows[i]);
        check(f.size() == 10 && f[0] == "total", "after the lines only total rows", rows[i]);
        const bool refused = f[9] == tooLarge && f[8].empty();
        check(refused || f[9].empty(), "a total is a weight or refused as too large", rows[i]);
        if (i + 1 < rows.size()) {
            check(!f[4].empty() && perMaterial.emplace(f[4], 0).second, "one total per material", rows[i]);
            anyRefused = anyRefused || refused;
            if (!refused)
                materialSum += grams(f[8]);
            continue;
        }
        check(f[4].empty(), "the overall total comes last", rows[i]);
        check(refused == (lineSum <= -exact || lineSum >= exact),
              "the overall total is refused exactly when it reaches 10^15 g", rows[i]);
        anyRefused = anyRefused || refused;
        if (!refused)
            check(grams(f[8]) == lineSum, "the overall total adds up the line weights to the gram", rows[i]);
        if (!anyRefused)
            check(materialSum == lineSum, "the totals per material add up to the overall total", rows[i]);
    }
    check((anyError || anyRefused) == !text.ok, "the run fails exactly when a line or a total is refused");

    // JSON, from the threaded reader: one object per line but the header,
    // numbered in order, then the totals, with the figures and messages of
    // the text rows.
    const Output json = threaded(bill, cli::Format::Json, block);
    check(json.ok == text.ok, "threads fail where the stream fails");
    const auto field = [](const QJsonObject& object, const char* name) {
        return object.value(QLatin1String(name)).toString();
    };
    std::size_t number = header ? 1 : 0;
    std::size_t total = inputLines;
    for (const std::string_view row : lines(json.bytes)) {
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray(row.data(), static_cast<qsizetype>(row.size())), &error);
        check(error.error == QJsonParseError::NoError && document.isObject(), "every JSON row is an object", row);
        const QJsonObject object = document.object();
        std::vector<std::string> f;
        if (object.contains(QStringLiteral("line"))) {
            const auto at = static_cast<std::size_t>(object.value(QStringLiteral("line")).toInteger());
            check(at == number + 1 && at <= inputLines, "JSON rows follow the lines in order", row);
            number = at;
            f = fields(rows[at - 1]);
            check(field(object, "unit_mass") == QString::fromStdString(f[6]) &&
                      field(object, "piece_weight") == QString::fromStdString(f[7]),
                  "a JSON row has the figures of its text row", row);
        } else {
            check(number == inputLines && total < rows.size() && field(object, "kind") == QStringLiteral("total"),
                  "after the lines only totals, as in the text", row);
            f = fields(rows[total++]);
            check(field(object, "material") == QString::fromStdString(f[4]), "the totals in the order of the text",
                  row);
        }
        check(field(object, "line_weight") == QString::fromStdString(f[8]) &&
                  field(object, "error") == QString::fromStdString(f[9]),
              "a JSON row has the weight and message of its text row", row);
    }
    check(number == inputLines && total == rows.size(), "a JSON row for every text row");
    return 0;
}
