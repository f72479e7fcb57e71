// The bill of materials: any bytes, through the one batch driver. Every
// input record gives exactly one output row of ten fields, in order, then the
// totals; a line without an error has its weights, the totals add up the
// line weights to the gram or are refused beyond an exact kg text, no figure
// is an infinity, and JSON has one valid object per row, however the input
// is cut into blocks and threads.
//
// Input: the format, the threads and the block size (a byte each; a second
// byte for the threads when there are several), then the CSV itself.

#include "bill/batch.h"
#include "bill/csv.h"
#include "core/warnings.h"
#include "fuzz.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace tav;
using namespace tav::bill;
using fuzz::check;

namespace {

// Sums of any number of lines, exact: both compilers of the fuzz targets
// have a 128-bit integer, as an extension.
__extension__ using Wide = __int128;

struct Output {
    std::string bytes;
    BatchOutcome outcome;
};

Output run(std::string_view csv, Format format, unsigned threads, std::size_t block)
{
    std::string copy(csv);
    // An empty buffer is no stream to fmemopen.
    std::FILE* in = copy.empty() ? std::fopen("/dev/null", "rb") : fmemopen(copy.data(), copy.size(), "rb");
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    const BatchOutcome outcome = runBatch(in, out, format, threads, block);
    std::fclose(out);
    std::fclose(in);
    Output result{std::string(buffer, length), outcome};
    std::free(buffer);
    return result;
}

// The records of the input, as the reader cuts them when it gets every byte
// at once.
std::size_t recordsOf(std::string_view csv)
{
    std::size_t count = 0;
    RecordSplitter splitter;
    const auto record = [&](std::string_view) { ++count; };
    splitter.feed(csv, record);
    splitter.finish(record);
    return count;
}

// The output's rows: its lines, but for line ends inside the quotes of CSV
// (JSON writes a line end as \n).
std::vector<std::string_view> lines(std::string_view text, Format format)
{
    std::vector<std::string_view> out;
    const bool csv = format == Format::Csv;
    bool quoted = false;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' && csv)
            quoted = !quoted;
        else if (text[i] == '\n' && !quoted) {
            out.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    if (begin < text.size())
        out.push_back(text.substr(begin));
    return out;
}

// The fields of one output row, as RFC 4180 writes them; the text between
// quotes and commas taken a run at a time.
std::vector<std::string> fields(std::string_view row)
{
    std::vector<std::string> out;
    out.reserve(12);
    out.emplace_back();
    bool quoted = false;
    for (std::size_t i = 0; i < row.size();) {
        if (quoted) {
            const std::size_t quote = std::min(row.find('"', i), row.size());
            out.back().append(row.substr(i, quote - i));
            if (quote + 1 < row.size() && row[quote + 1] == '"') {
                out.back() += '"';
                i = quote + 2;
            } else {
                quoted = quote == row.size();
                i = quote + 1;
            }
        } else if (row[i] == '"') {
            quoted = true;
            ++i;
        } else if (row[i] == ',') {
            out.emplace_back();
            ++i;
        } else {
            const std::size_t end = std::min(row.find_first_of(",\"", i), row.size());
            out.back().append(row.substr(i, end - i));
            i = end;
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

// The figures of a JSON row as text, or empty.
std::string member(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString().toStdString();
}

// The rows of a CSV output: the lines weighed, then the totals.
struct Checked {
    std::size_t lines = 0; // rows of input lines, the header's included
    bool failed = false;   // a line or a total refused
};

Checked checkCsv(const std::vector<std::string_view>& rows, std::size_t records)
{
    check(rows.size() > records, "one row per input record, then the totals");
    const bool header =
        records > 0 && rows[0] == "kind,size,length,quantity,material,note,unit_mass,piece_weight,line_weight,error";
    Wide lineSum = 0; // exact for any number of lines
    bool anyError = false;
    for (std::size_t i = header ? 1 : 0; i < records; ++i) {
        const std::vector<std::string> f = fields(rows[i]);
        check(f.size() == 10, "every row has the six input and four output columns", rows[i]);
        if (!f[9].empty()) {
            anyError = true;
            check(f[7].empty() && f[8].empty(), "a line with an error has no weight", rows[i]);
            continue;
        }
        if (f[8].empty()) {
            check(std::ranges::all_of(
                      f, [](const std::string& t) { return t.find_first_not_of(" \t") == std::string::npos; }),
                  "a line without weight or error is blank", rows[i]);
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
    for (std::size_t i = records; i < rows.size(); ++i) {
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
    return {records, anyError || anyRefused};
}

Checked checkJson(const std::vector<std::string_view>& rows, std::size_t records)
{
    std::size_t number = 0;
    bool totals = false;
    bool failed = false;
    Wide lineSum = 0;
    for (const std::string_view row : rows) {
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray(row.data(), static_cast<qsizetype>(row.size())), &error);
        check(error.error == QJsonParseError::NoError && document.isObject(), "every JSON row is an object", row);
        const QJsonObject object = document.object();
        failed = failed || object.contains(QStringLiteral("error"));
        if (object.contains(QStringLiteral("line"))) {
            const auto at = static_cast<std::size_t>(object.value(QStringLiteral("line")).toInteger());
            check(!totals && at > number && at <= records, "JSON rows follow the lines in order", row);
            number = at;
            if (!member(object, "line_weight").empty())
                lineSum += grams(member(object, "line_weight"));
            continue;
        }
        check(member(object, "kind") == "total", "after the lines only totals", row);
        totals = true;
        if (!object.contains(QStringLiteral("material")) && !object.contains(QStringLiteral("error")))
            check(grams(member(object, "line_weight")) == lineSum, "the overall total adds up the lines", row);
    }
    check(totals, "the totals end the output");
    check(number + 1 >= records, "a JSON row for every record but a header");
    return {records, failed};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const Format format = input.pick(2) == 0 ? Format::Csv : Format::Json;
    // Threads in one input of sixteen: starting them and handing them blocks
    // of a few bytes costs more than weighing most inputs, and the threads
    // weigh with the same code as one thread.
    const unsigned threads = input.pick(16) == 15 ? 2 + static_cast<unsigned>(input.pick(2)) : 1;
    const std::size_t block = 3 + input.pick(64);
    const std::string_view bill = input.rest();

    const std::size_t records = recordsOf(bill);
    const Output out = run(bill, format, threads, block);
    check(out.outcome.failure == BatchOutcome::Failure::None, "a bill in memory is read and written");
    check(!out.bytes.empty() && out.bytes.back() == '\n', "every output row ends its line");
    const std::vector<std::string_view> rows = lines(out.bytes, format);
    const Checked checked = format == Format::Csv ? checkCsv(rows, records) : checkJson(rows, records);
    check(checked.failed == !out.outcome.allWeighed, "the run fails exactly when a line or a total is refused");
    return 0;
}
