/*
 * Weighs the lines of a CSV list and writes each item back as a row or a JSON object, the totals
 * per material and overall coming last. A Weigher parses a line, weigh finds its section or plate,
 * and writeItem puts out the result or the reason for refusal. Batch does this on the calling
 * thread for bytes that arrive in pieces; runBatch reads a stream in blocks of whole lines and
 * shares them among threads. Each thread has its own Weigher, and results are merged in input
 * order, so the rows do not depend on which thread finishes first.
 */
#include "batch.h"

#include "bill/answer.h"
#include "bill/shapes.h"
#include "core/materials.h"
#include "core/numbers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tav::cli {
using namespace tav::bill;

namespace {

// The order is relied on by position: weigh reads in[0] to in[4], and writeTotal fills places 4, 8
// and 9 of the ten columns, which are material, line_weight and error.
constexpr std::array<std::string_view, 6> inputColumns{"kind", "size", "length", "quantity", "material", "note"};
constexpr std::array<std::string_view, 4> outputColumns{"unit_mass", "piece_weight", "line_weight", "error"};

const NumberFormat scriptFormat{".", ","};

std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::int32_t> readQuantity(std::string_view text)
{
    const std::string t = trimmed(text);
    std::int32_t n = 0;
    // from_chars stops at the first character it can't use, so `end` must reach the end of the
    // text: "3x" and "2.5" are refused, and so is "+3", as it takes no plus sign. A number beyond
    // 32 bits sets ec.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || n < 1)
        return std::nullopt;
    return n;
}

std::string kgText(std::int64_t grams)
{
    return gramsAsKg(grams, scriptFormat);
}

// One CSV line through libcsv: its fields, or a parse error.
struct Parser {
    csv_parser parser{};
    std::vector<std::string> fields;
    bool ended = false;

    // Strict mode reports misplaced quotes as errors, and CSV_STRICT_FINI makes csv_fini fail on a
    // quote still open at the end of the line.
    static constexpr unsigned char options = CSV_STRICT | CSV_STRICT_FINI;
    Parser() { csv_init(&parser, options); }
    ~Parser() { csv_free(&parser); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    static void field(void* text, std::size_t length, void* self)
    {
        static_cast<Parser*>(self)->fields.emplace_back(static_cast<const char*>(text), length);
    }
    static void record(int, void* self) { static_cast<Parser*>(self)->ended = true; }

    // The line comes without its line end, so csv_fini hands over the last field: for "a,b"
    // csv_parse delivers "a" and csv_fini "b". Each line is parsed alone, so a quoted field can't
    // run on into the next line.
    bool parse(std::string_view line)
    {
        fields.clear();
        ended = false;
        // libcsv grows its field buffer by this many bytes at a time; a block
        // of the whole line makes one step of it, where the default 128 bytes
        // would copy a long field over and over.
        csv_set_blk_size(&parser, std::max(line.size(), std::size_t{128}));
        const bool parsed = csv_parse(&parser, line.data(), line.size(), field, record, this) == line.size();
        // csv_fini readies the parser for the next line; after a parse error
        // it keeps the error, so the parser starts afresh.
        const bool finished = csv_fini(&parser, field, record, this) == 0;
        if (!parsed || !finished) {
            csv_free(&parser);
            csv_init(&parser, options);
            return false;
        }
        return true;
    }
};

// Lines repeat their sections: each kind, entry and material is selected
// once, as a user keeps a window open and only types new lengths.
class PreparedSections {
public:
    // The reference holds until the next call, which may empty the map. The length is no part of
    // the key because it is given to the prepared section at each weighing.
    const PreparedSection& get(const SectionKind& kind, std::size_t index, const DensityChoice& density,
                               PipeChoice pipe)
    {
        // The zero bytes keep key and index apart, so "a1" with 2 and "a" with 12 differ. The
        // density text comes last and needs no end mark.
        m_key.assign(kind.key);
        m_key += '\0';
        m_key += std::to_string(index);
        m_key += '\0';
        // The kind keeps a picked material and a typed density apart even when their texts are the
        // same: Material gives '1', Typed gives '2'.
        m_key += static_cast<char>('0' + static_cast<int>(density.kind));
        m_key += static_cast<char>('0' + static_cast<int>(pipe.material));
        m_key += static_cast<char>('a' + static_cast<int>(pipe.schedule));
        m_key += density.text;
        auto found = m_prepared.find(m_key);
        if (found == m_prepared.end()) {
            // Bounded, so that memory stays flat however many lines come.
            if (m_prepared.size() >= 4096)
                m_prepared.clear();
            found = m_prepared.try_emplace(m_key, *kind.section, index, density, kind.pipe, pipe).first;
        }
        return found->second;
    }

private:
    std::string m_key;
    std::unordered_map<std::string, PreparedSection> m_prepared;
};

struct Item {
    std::string unitMass;
    std::string pieceWeight;
    std::int64_t lineGrams = 0;
    std::string material; // what the totals group by
    std::string error;
};

// The material column of a window with a material combo: empty for the
// window's start (SS400), a material name, or a density typed instead.
bool chooseMaterial(const std::string& material, DensityChoice& density, Item& item)
{
    if (material.empty()) {
        item.material = "SS400";
    } else if (densityOf(material)) {
        density = {DensityChoice::Kind::Material, material};
        item.material = material;
    } else if (isNumberText(material, builtInFormat())) {
        density = {DensityChoice::Kind::Typed, material};
        // The group name is the text as typed, so 7.85 and 7.850 are totalled apart.
        item.material = "基本質量 " + material;
    } else {
        item.error = "材質が見つかりません: " + material;
        return false;
    }
    return true;
}

// The weight of all pieces of a line, in whole grams while its kg text is
// exact; beyond that the line is refused, as a window refuses a weight beyond
// its grams.
void weighPieces(Item& item, const std::string& pieceWeight, std::int32_t pieceGrams, std::int32_t quantity)
{
    // Widened before the product: 2,000,000 g times 2,000 pieces is 4,000,000,000, beyond a signed
    // 32-bit number.
    const std::int64_t grams = std::int64_t{pieceGrams} * quantity;
    // The limits themselves are refused too, which keeps lineGrams below one unit in size, as
    // Sum::add expects of its grams. A refused line keeps pieceWeight empty.
    if (grams <= -exactGrams || grams >= exactGrams) {
        item.error = std::string(warningText(Warning::TooLarge));
        return;
    }
    item.pieceWeight = pieceWeight;
    item.lineGrams = grams;
}

// A plate line: kind "round-3" (the window and its variant), and in the size
// column the boxes by their letters, "D=500 A=200 X=4 d=22 t=20".
Item weighPlate(const std::vector<std::string>& in, const PlateKind& kind, std::size_t variant, std::int32_t quantity)
{
    Item item;
    if (!trimmed(in[2]).empty()) {
        item.error = "プレートに長さは要りません（寸法は size に A=… t=… と書きます）";
        return item;
    }
    PlateRequest request{kind.plates, variant, {}, {}};
    const std::vector<std::string> letters = plateBoxLetters(kind.plates->variants[variant]);
    std::string_view boxes = in[1];
    while (!boxes.empty()) {
        const std::size_t start = boxes.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        boxes.remove_prefix(start);
        const std::string_view word = boxes.substr(0, boxes.find_first_of(" \t"));
        boxes.remove_prefix(word.size());
        const std::size_t equals = word.find('=');
        const std::string name(word.substr(0, equals));
        if (equals == std::string_view::npos || std::find(letters.begin(), letters.end(), name) == letters.end()) {
            std::string known;
            for (const std::string& l : letters)
                known += (known.empty() ? "" : ", ") + l;
            item.error = "入力欄が見つかりません: " + std::string(word.substr(0, 40)) + "（" + known + "）";
            return item;
        }
        request.texts.emplace_back(name, std::string(word.substr(equals + 1)));
    }
    if (!chooseMaterial(trimmed(in[4]), request.density, item))
        return item;
    const PlateAnswer answer = answerPlate(request);
    if (answer.warning) {
        item.error = std::string(warningText(*answer.warning));
        return item;
    }
    weighPieces(item, *answer.weight, answer.grams, quantity);
    return item;
}

// A plate kind: the window's key, "-" and the variant 1 to 3.
std::optional<std::pair<const PlateKind*, std::size_t>> plateKindNamed(std::string_view key)
{
    // At least three characters are needed, a one-letter key, "-" and the digit, so the index
    // size() - 2 is valid. "round-3" gives the key "round" and variant 2, counted from 0;
    // weighPlate uses that number directly in variants.
    if (key.size() < 3 || key[key.size() - 2] != '-' || key.back() < '1' || key.back() > '3')
        return std::nullopt;
    const PlateKind* kind = findPlateKind(key.substr(0, key.size() - 2));
    if (!kind)
        return std::nullopt;
    return std::pair{kind, static_cast<std::size_t>(key.back() - '1')};
}

// The checks run in a fixed order, and the first that fails gives the line's only message: kind,
// size, quantity, material, the section itself, then the length. Section kinds are looked up
// before plates; a plate line leaves for weighPlate as soon as its quantity is read.
Item weigh(const std::vector<std::string>& in, PreparedSections& prepared)
{
    Item item;
    const std::string kindKey = trimmed(in[0]);
    const SectionKind* kind = findSectionKind(kindKey);
    if (!kind) {
        const auto plate = plateKindNamed(kindKey);
        if (!plate) {
            item.error = "種類が見つかりません: " + kindKey;
            return item;
        }
        const auto quantity = readQuantity(in[3]);
        if (!quantity) {
            item.error = "数量は1以上の整数で入力してください: " + trimmed(in[3]);
            return item;
        }
        return weighPlate(in, *plate->first, plate->second, *quantity);
    }
    const SizeIndex& sizes = sizesOf(*kind);
    const SizeMatch match = sizes.find(in[1]);
    if (!match.index) {
        item.error = sizeProblem(sizes, in[1], match);
        return item;
    }
    const auto quantity = readQuantity(in[3]);
    if (!quantity) {
        item.error = "数量は1以上の整数で入力してください: " + trimmed(in[3]);
        return item;
    }

    DensityChoice density;
    PipeChoice pipe;
    const std::string material = trimmed(in[4]);
    // One of three rules applies to the material column: a pipe reads it as its option buttons, a
    // section with a fixed density wants it empty, and the others take a name or a number. In the
    // first two, density stays Default.
    if (kind->pipe) {
        // The pipe's option buttons: "SGP", "STPG 40", "SUS-TP 5S" (SGP when empty).
        const auto named = pipeChoiceNamed(material.empty() ? "SGP" : material);
        const auto problem = named ? pipeChoiceProblem(*kind->pipe, named->first, named->second)
                                   : std::optional<std::string>("パイプの材質が見つかりません: " + material);
        if (problem) {
            item.error = *problem;
            return item;
        }
        pipe = named->first;
        item.material = pipeMaterialCaption(pipe.material);
    } else if (kind->section->fixedDensity != 0) {
        if (!material.empty()) {
            item.error = "この種類は材質を選べません: " + material;
            return item;
        }
        item.material = std::string(kind->section->caption);
    } else if (!chooseMaterial(material, density, item)) {
        return item;
    }

    const PreparedSection& section = prepared.get(*kind, *match.index, density, pipe);
    // Set before the checks below, so a line refused for its length still shows its unit mass.
    item.unitMass = section.shown().unitMass;
    if (section.shown().warning) {
        item.error = std::string(warningText(*section.shown().warning));
        return item;
    }
    const WeightView weight = section.weight(in[2]);
    if (weight.warning) {
        item.error = std::string(warningText(*weight.warning));
        return item;
    }
    weighPieces(item, *weight.weight, weight.grams, *quantity);
    return item;
}

void appendCsvField(std::string& out, std::string_view field)
{
    // Spaces at either end are quoted too, since a reader may otherwise drop them. A quote inside
    // is doubled: a"b is written "a""b".
    const bool quote = std::any_of(field.begin(), field.end(),
                                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }) ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

QString qtext(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A total in whole grams, exact however many lines it adds up and in
// whatever order: units of exactGrams and the grams below one unit, both of
// the same sign. A total of a unit or more has no exact kg text and is
// refused, never wrapped around.
struct Sum {
    std::int64_t units = 0;
    std::int64_t grams = 0;

    void add(const Sum& more)
    {
        units += more.units;
        grams += more.grams; // both below one unit: no overflow
        // Division and remainder both round toward zero, so the carry has the sign of the sum:
        // twice exactGrams - 1 adds 1 unit and leaves exactGrams - 2.
        units += grams / exactGrams;
        grams %= exactGrams;
        if (units > 0 && grams < 0) {
            --units;
            grams += exactGrams;
        } else if (units < 0 && grams > 0) {
            ++units;
            grams -= exactGrams;
        }
    }
    bool tooLarge() const { return units != 0; }
};

// Totals in whole grams, per material in order of first appearance.
struct Totals {
    std::vector<std::pair<std::string, Sum>> perMaterial;
    Sum overall;

    void add(const std::string& material, const Sum& grams)
    {
        // The list is searched from the front and a new material goes to its end, which gives the
        // order of first appearance. The same grams enter overall below, so the two move together.
        auto total =
            std::find_if(perMaterial.begin(), perMaterial.end(), [&](const auto& t) { return t.first == material; });
        if (total == perMaterial.end())
            total = perMaterial.insert(perMaterial.end(), {material, {}});
        total->second.add(grams);
        overall.add(grams);
    }
    void add(const Totals& later)
    {
        // later.overall is not added: add(material, grams) already builds it up in overall, and it
        // would count twice.
        for (const auto& [material, grams] : later.perMaterial)
            add(material, grams);
    }
    bool anyTooLarge() const
    {
        // The materials are asked as well, because sums of opposite sign can cancel in overall.
        return overall.tooLarge() ||
               std::any_of(perMaterial.begin(), perMaterial.end(), [](const auto& t) { return t.second.tooLarge(); });
    }
};

void writeRow(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendCsvField(out, fields[i]);
    }
    out += '\n';
}

void writeJson(std::string& out, const QJsonObject& object)
{
    out += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    out += '\n';
}

void writeTotal(std::string& out, Format format, std::string_view material, const Sum& sum)
{
    const std::string weight = sum.tooLarge() ? "" : kgText(sum.grams);
    const std::string error = sum.tooLarge() ? std::string(warningText(Warning::TooLarge)) : "";
    if (format == Format::Text) {
        std::vector<std::string> row(inputColumns.size() + outputColumns.size());
        row[0] = "total";
        row[4] = std::string(material);
        row[8] = weight;
        row[9] = error;
        writeRow(out, row);
        return;
    }
    QJsonObject object{{QStringLiteral("kind"), QStringLiteral("total")}};
    if (sum.tooLarge())
        object.insert(QStringLiteral("error"), qtext(error));
    else
        object.insert(QStringLiteral("line_weight"), qtext(weight));
    if (!material.empty())
        object.insert(QStringLiteral("material"), qtext(material));
    writeJson(out, object);
}

void writeTotals(std::string& out, Format format, const Totals& totals)
{
    for (const auto& [material, grams] : totals.perMaterial)
        writeTotal(out, format, material, grams);
    writeTotal(out, format, {}, totals.overall);
}

// What weighs whole lines: one per thread, with its own parser and its own
// prepared sections.
class Weigher {
public:
    explicit Weigher(Format format) : m_format(format) {}

    // One line without its line end; appends its row to `out`.
    void line(std::string_view text, std::size_t number, std::string& out, Totals& totals, bool& failed)
    {
        // The split was at '\n', so a line ended by CR LF still carries its '\r'; left in, it
        // would belong to the last field.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        // Sized to the six columns from the start, so weigh can index them however few fields the
        // line has.
        std::vector<std::string> input(inputColumns.size());
        Item item;
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            // A blank line stays a blank row: it is no item and no fault.
            writeItem(out, number, input, item);
            return;
        }
        if (!m_parser.parse(text)) {
            item.error = "CSVの形式が正しくありません（引用符の対応を確かめてください）";
            input[5] = std::string(text);
        } else {
            std::vector<std::string>& fields = m_parser.fields;
            // Blank fields past the sixth are dropped: eight fields with two blank at the end
            // count as six. A field with text stops this, and the line is then refused below as
            // having too many.
            while (fields.size() > inputColumns.size() && trimmed(fields.back()).empty())
                fields.pop_back();
            if (number == 1 && !fields.empty() && trimmed(fields[0]) == "kind") {
                if (m_format == Format::Text) {
                    std::vector<std::string> header(inputColumns.begin(), inputColumns.end());
                    header.insert(header.end(), outputColumns.begin(), outputColumns.end());
                    writeRow(out, header);
                }
                return;
            }
            // Moving the strings out leaves fields.size() as it was, so the count tests below
            // still see the real number.
            for (std::size_t i = 0; i < std::min(fields.size(), input.size()); ++i)
                input[i] = std::move(fields[i]);
            if (fields.size() < 4)
                item.error = "項目が足りません（kind,size,length,quantity が要ります）";
            else if (fields.size() > inputColumns.size())
                item.error = "項目が多すぎます（kind,size,length,quantity,material,note まで）";
            else
                item = weigh(input, m_prepared);
        }
        // Refused lines stay out of the totals and mark the whole run as failed.
        if (item.error.empty())
            totals.add(item.material, {0, item.lineGrams});
        else
            failed = true;
        writeItem(out, number, input, item);
    }

    // Every line of a block of whole lines; the last may lack its line end.
    void block(std::string_view lines, std::size_t firstNumber, std::string& out, Totals& totals, bool& failed)
    {
        // Numbers run on from firstNumber, so the lines of a later block keep their place in the
        // whole input. substr with npos takes the rest, which is how a last line without its end
        // is weighed.
        std::size_t number = firstNumber;
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            line(lines.substr(0, end), number++, out, totals, failed);
            if (end == std::string_view::npos)
                break;
            lines.remove_prefix(end + 1);
        }
    }

private:
    void writeItem(std::string& out, std::size_t number, const std::vector<std::string>& input, const Item& item)
    {
        // A blank line has neither error nor piece weight; without the second test it would show a
        // weight of 0.
        const std::string lineWeight = item.error.empty() && !item.pieceWeight.empty() ? kgText(item.lineGrams) : "";
        if (m_format == Format::Text) {
            std::vector<std::string> row = input;
            row.insert(row.end(), {item.unitMass, item.pieceWeight, lineWeight, item.error});
            writeRow(out, row);
            return;
        }
        QJsonObject object{{QStringLiteral("line"), static_cast<qint64>(number)}};
        for (std::size_t i = 0; i < input.size(); ++i)
            object.insert(qtext(inputColumns[i]), qtext(input[i]));
        const std::string* outputs[] = {&item.unitMass, &item.pieceWeight, &lineWeight, &item.error};
        for (std::size_t i = 0; i < outputColumns.size(); ++i)
            if (!outputs[i]->empty())
                object.insert(qtext(outputColumns[i]), qtext(*outputs[i]));
        writeJson(out, object);
    }

    Format m_format;
    Parser m_parser;
    PreparedSections m_prepared;
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace

struct Batch::State {
    std::FILE* out;
    Format format;
    Weigher weigher;
    Totals totals;
    std::string pending; // the part of a line not yet ended
    std::string buffer;  // output waiting to be written
    std::size_t lines = 0;
    bool failed = false;
    bool markChecked = false;

    void flush()
    {
        std::fwrite(buffer.data(), 1, buffer.size(), out);
        buffer.clear();
    }
};

Batch::Batch(std::FILE* out, Format format) : m_state(new State{out, format, Weigher(format), {}, {}, {}}) {}

Batch::~Batch() = default;

bool Batch::anyFailed() const
{
    return m_state->failed;
}

void Batch::feed(std::string_view bytes)
{
    State& s = *m_state;
    if (!s.markChecked) {
        // The byte-order mark can arrive split over the first feeds.
        s.pending.append(bytes);
        // While the bytes so far could still become the mark, they wait: after EF BB nothing is
        // decided, after "k" it is at once, and the bytes go on as text.
        if (s.pending.size() < byteOrderMark.size() && byteOrderMark.starts_with(s.pending))
            return;
        if (s.pending.starts_with(byteOrderMark))
            s.pending.erase(0, byteOrderMark.size());
        s.markChecked = true;
        // Taken out of pending first, because the nested call appends to pending the bytes it
        // keeps while still reading `first`.
        std::string first;
        first.swap(s.pending);
        feed(first);
        return;
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            s.pending.append(bytes);
            break;
        }
        // With nothing pending a line is weighed straight from `bytes`; otherwise its start is
        // joined first. After "a,b", the feed "c\nd" weighs "a,bc" and keeps "d".
        if (s.pending.empty()) {
            s.weigher.line(bytes.substr(0, end), ++s.lines, s.buffer, s.totals, s.failed);
        } else {
            s.pending.append(bytes.substr(0, end));
            s.weigher.line(s.pending, ++s.lines, s.buffer, s.totals, s.failed);
            s.pending.clear();
        }
        bytes.remove_prefix(end + 1);
    }
    if (s.buffer.size() > (std::size_t{1} << 16))
        s.flush();
}

// Call it once, after the last feed: a last line without its end and the totals are written here
// and not by the destructor.
void Batch::finish()
{
    State& s = *m_state;
    // A last line shorter than a byte-order mark that begins like one is no
    // mark but a line.
    s.markChecked = true;
    if (!s.pending.empty()) {
        s.weigher.line(s.pending, ++s.lines, s.buffer, s.totals, s.failed);
        s.pending.clear();
    }
    writeTotals(s.buffer, s.format, s.totals);
    // A total past the limit fails the run even when each line was accepted, so anyFailed is
    // complete only from here on.
    s.failed = s.failed || s.totals.anyTooLarge();
    s.flush();
    std::fflush(s.out);
}

namespace {

// Blocks of whole lines, weighed by a pool of threads and handed back in order.
class WeighingPool {
public:
    WeighingPool(unsigned threads, Format format)
    {
        for (unsigned i = 0; i < threads; ++i)
            m_workers.emplace_back([this, format] { work(format); });
    }
    ~WeighingPool()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock, so a worker can't test the condition and then fall asleep past
            // both the change and the notice. Workers leave only once the queue is empty, so
            // submitted blocks are still weighed before the joins return.
            m_closing = true;
        }
        m_jobReady.notify_all();
        for (std::thread& t : m_workers)
            t.join();
    }

    // Both counters are used by the one thread that submits and collects, so no lock is needed.
    std::size_t inFlight() const { return m_submitted - m_collected; }

    void submit(std::string lines, std::size_t firstNumber)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back({m_submitted, std::move(lines), firstNumber});
        }
        ++m_submitted;
        m_jobReady.notify_one();
    }

    struct Result {
        std::string out;
        Totals totals;
        bool failed = false;
    };
    // The result of the oldest block not yet collected; waits for it.
    Result collect()
    {
        std::unique_lock lock(m_mutex);
        // If block 1 is done before block 0, its result waits in the map until its turn. Call this
        // only while inFlight() is above 0, or the wait has no end.
        m_resultReady.wait(lock, [this] { return m_results.count(m_collected) != 0; });
        Result result = std::move(m_results[m_collected]);
        m_results.erase(m_collected++);
        return result;
    }

private:
    struct Job {
        std::size_t index;
        std::string lines;
        std::size_t firstNumber;
    };

    void work(Format format)
    {
        Weigher weigher(format);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_jobReady.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            Result result;
            // Runs without the lock, so that blocks are weighed side by side; job and result
            // belong to this thread.
            weigher.block(job.lines, job.firstNumber, result.out, result.totals, result.failed);
            {
                std::lock_guard lock(m_mutex);
                m_results.emplace(job.index, std::move(result));
            }
            m_resultReady.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_resultReady;
    std::deque<Job> m_jobs;
    std::map<std::size_t, Result> m_results;
    std::vector<std::thread> m_workers;
    std::size_t m_submitted = 0; // touched by the submitting thread only
    std::size_t m_collected = 0;
    bool m_closing = false;
};

} // namespace

bool runBatch(std::FILE* in, std::FILE* out, Format format, unsigned threads, std::size_t blockBytes)
{
    // hardware_concurrency may return 0, in which case one thread is used; the default stops at 8.
    if (threads == 0)
        threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    // At least the three bytes of the mark, so that the first read takes it whole.
    blockBytes = std::max(blockBytes, byteOrderMark.size());

    Totals totals;
    bool failed = false;
    std::optional<WeighingPool> pool;
    // Called by this thread alone and in input order, which keeps rows in order and lets materials
    // appear in the totals as they first came.
    const auto write = [&](WeighingPool::Result result) {
        std::fwrite(result.out.data(), 1, result.out.size(), out);
        totals.add(result.totals);
        failed = failed || result.failed;
    };

    std::string carry; // a line begun in the last block read
    std::size_t nextNumber = 1;
    bool first = true;
    for (;;) {
        std::string block = std::move(carry);
        const std::size_t had = block.size();
        block.resize(had + blockBytes);
        block.resize(had + std::fread(block.data() + had, 1, blockBytes, in));
        // A read of no bytes marks the end; by then block holds just the carry, the last line
        // without its line end.
        const bool ended = block.size() == had;
        if (first) {
            if (block.starts_with(byteOrderMark))
                block.erase(0, byteOrderMark.size());
            first = false;
        }
        carry.clear();
        if (!ended) {
            const std::size_t lastEnd = block.rfind('\n');
            if (lastEnd == std::string::npos) {
                // No line ends yet, so the piece grows by another read: a line longer than
                // blockBytes is gathered over several rounds.
                carry = std::move(block);
                continue;
            }
            // Cut after the last line end: "a\nb\nc" leaves "a\nb\n" to be weighed and carries
            // "c". The tail must be copied before block is shortened.
            carry.assign(block, lastEnd + 1);
            block.resize(lastEnd + 1);
        }
        if (!block.empty()) {
            const std::size_t count =
                static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n')) + (block.back() == '\n' ? 0 : 1);
            if (ended && !pool) {
                // The whole input in one block: no threads needed.
                WeighingPool::Result result;
                Weigher(format).block(block, nextNumber, result.out, result.totals, result.failed);
                write(std::move(result));
            } else {
                if (!pool)
                    pool.emplace(threads, format);
                pool->submit(std::move(block), nextNumber);
                // Bounds the blocks held in memory: with 8 threads, the sixteenth in flight makes
                // this thread wait for the oldest.
                if (pool->inFlight() >= 2 * threads)
                    write(pool->collect());
            }
            nextNumber += count;
        }
        if (ended)
            break;
    }
    while (pool && pool->inFlight() > 0)
        write(pool->collect());

    std::string tail;
    writeTotals(tail, format, totals);
    std::fwrite(tail.data(), 1, tail.size(), out);
    std::fflush(out);
    return !failed && !totals.anyTooLarge();
}

} // namespace tav::cli
