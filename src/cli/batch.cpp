#include "batch.h"

#include "answer.h"
#include "core/materials.h"
#include "core/numbers.h"
#include "kinds.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace tav::cli {

namespace {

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
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || n < 1)
        return std::nullopt;
    return n;
}

std::string kgText(std::int64_t grams)
{
    return gramsAsKg(grams, scriptFormat);
}

} // namespace

// One CSV line through libcsv: its fields, or a parse error.
struct Batch::Parser {
    csv_parser parser{};
    std::vector<std::string> fields;
    bool ended = false;

    static constexpr unsigned char options = CSV_STRICT | CSV_STRICT_FINI;
    Parser() { csv_init(&parser, options); }
    ~Parser() { csv_free(&parser); }

    static void field(void* text, std::size_t length, void* self)
    {
        static_cast<Parser*>(self)->fields.emplace_back(static_cast<const char*>(text), length);
    }
    static void record(int, void* self) { static_cast<Parser*>(self)->ended = true; }

    bool parse(std::string_view line)
    {
        fields.clear();
        ended = false;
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
    const PreparedSection& get(const SectionKind& kind, std::size_t index, const DensityChoice& density)
    {
        m_key.assign(kind.key);
        m_key += '\0';
        m_key += std::to_string(index);
        m_key += '\0';
        m_key += density.text;
        auto found = m_prepared.find(m_key);
        if (found == m_prepared.end()) {
            // Bounded, so that memory stays flat however many lines come.
            if (m_prepared.size() >= 4096)
                m_prepared.clear();
            found = m_prepared.try_emplace(m_key, *kind.section, index, density).first;
        }
        return found->second;
    }

private:
    std::string m_key;
    std::unordered_map<std::string, PreparedSection> m_prepared;
};

struct Batch::Item {
    std::string unitMass;
    std::string pieceWeight;
    std::int64_t lineGrams = 0;
    std::string material; // what the totals group by
    std::string error;
};

namespace {

Batch::Item weigh(const std::vector<std::string>& in, PreparedSections& prepared)
{
    Batch::Item item;
    const std::string kindKey = trimmed(in[0]);
    const SectionKind* kind = findSectionKind(kindKey);
    if (!kind) {
        item.error = "種類が見つかりません: " + kindKey;
        return item;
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
    const std::string material = trimmed(in[4]);
    if (kind->section->fixedDensity != 0) {
        if (!material.empty()) {
            item.error = "この種類は材質を選べません: " + material;
            return item;
        }
    } else if (material.empty()) {
        item.material = "SS400";
    } else if (densityOf(material)) {
        density = {DensityChoice::Kind::Material, material};
        item.material = material;
    } else if (isNumberText(material, builtInFormat())) {
        density = {DensityChoice::Kind::Typed, material};
        item.material = "基本質量 " + material;
    } else {
        item.error = "材質が見つかりません: " + material;
        return item;
    }

    const PreparedSection& section = prepared.get(*kind, *match.index, density);
    item.unitMass = section.shown().unitMass;
    const WeightView weight = section.weight(in[2]);
    if (weight.warning) {
        item.error = std::string(warningText(*weight.warning));
        return item;
    }
    item.pieceWeight = *weight.weight;
    item.lineGrams = std::int64_t{weight.grams} * *quantity;
    return item;
}

void appendCsvField(std::string& out, std::string_view field)
{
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

} // namespace

Batch::Batch(std::FILE* out, Format format)
    : m_out(out), m_format(format), m_parser(std::make_unique<Parser>()),
      m_prepared(std::make_unique<PreparedSections>())
{
}

Batch::~Batch() = default;

void Batch::feed(std::string_view bytes)
{
    if (!m_bomChecked) {
        // The byte-order mark can arrive split over the first feeds.
        m_pending.append(bytes);
        if (m_pending.size() < 3 && std::string_view("\xEF\xBB\xBF").starts_with(m_pending))
            return;
        if (m_pending.starts_with("\xEF\xBB\xBF"))
            m_pending.erase(0, 3);
        m_bomChecked = true;
        std::string first;
        first.swap(m_pending);
        feed(first);
        return;
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            m_pending.append(bytes);
            break;
        }
        if (m_pending.empty()) {
            line(bytes.substr(0, end));
        } else {
            m_pending.append(bytes.substr(0, end));
            line(m_pending);
            m_pending.clear();
        }
        bytes.remove_prefix(end + 1);
    }
    if (m_buffer.size() > (1 << 16)) {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out);
        m_buffer.clear();
    }
}

void Batch::finish()
{
    if (!m_bomChecked) {
        m_bomChecked = true;
        if (m_pending == "\xEF\xBB\xBF")
            m_pending.clear();
    }
    if (!m_pending.empty()) {
        std::string last;
        last.swap(m_pending);
        line(last);
    }
    for (const auto& [material, grams] : m_totals)
        writeTotal(material, grams);
    writeTotal({}, m_overall);
    std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out);
    m_buffer.clear();
    std::fflush(m_out);
}

void Batch::line(std::string_view text)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    const std::size_t number = ++m_lines;

    std::vector<std::string> input(inputColumns.size());
    Item item;
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        // A blank line stays a blank row: it is no item and no fault.
        writeItem(number, input, item);
        return;
    }
    if (!m_parser->parse(text)) {
        item.error = "CSVの形式が正しくありません（引用符の対応を確かめてください）";
        input[5] = std::string(text);
    } else {
        std::vector<std::string>& fields = m_parser->fields;
        while (fields.size() > inputColumns.size() && trimmed(fields.back()).empty())
            fields.pop_back();
        if (number == 1 && !fields.empty() && trimmed(fields[0]) == "kind") {
            std::vector<std::string> header(inputColumns.begin(), inputColumns.end());
            header.insert(header.end(), outputColumns.begin(), outputColumns.end());
            if (m_format == Format::Text)
                writeRow(header);
            return;
        }
        for (std::size_t i = 0; i < std::min(fields.size(), input.size()); ++i)
            input[i] = std::move(fields[i]);
        if (fields.size() < 4)
            item.error = "項目が足りません（kind,size,length,quantity が要ります）";
        else if (fields.size() > inputColumns.size())
            item.error = "項目が多すぎます（kind,size,length,quantity,material,note まで）";
        else
            item = weigh(input, *m_prepared);
    }

    if (!item.error.empty()) {
        m_failed = true;
    } else {
        auto total =
            std::find_if(m_totals.begin(), m_totals.end(), [&](const auto& t) { return t.first == item.material; });
        if (total == m_totals.end())
            total = m_totals.insert(m_totals.end(), {item.material, 0});
        total->second += item.lineGrams;
        m_overall += item.lineGrams;
    }
    writeItem(number, input, item);
}

void Batch::writeRow(const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_buffer += ',';
        appendCsvField(m_buffer, fields[i]);
    }
    m_buffer += '\n';
}

void Batch::writeItem(std::size_t number, const std::vector<std::string>& input, const Item& item)
{
    const std::string lineWeight = item.error.empty() && !item.pieceWeight.empty() ? kgText(item.lineGrams) : "";
    if (m_format == Format::Text) {
        std::vector<std::string> row = input;
        row.insert(row.end(), {item.unitMass, item.pieceWeight, lineWeight, item.error});
        writeRow(row);
        return;
    }
    QJsonObject object{{QStringLiteral("line"), static_cast<qint64>(number)}};
    for (std::size_t i = 0; i < input.size(); ++i)
        object.insert(qtext(inputColumns[i]), qtext(input[i]));
    const std::string* outputs[] = {&item.unitMass, &item.pieceWeight, &lineWeight, &item.error};
    for (std::size_t i = 0; i < outputColumns.size(); ++i)
        if (!outputs[i]->empty())
            object.insert(qtext(outputColumns[i]), qtext(*outputs[i]));
    m_buffer += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    m_buffer += '\n';
}

void Batch::writeTotal(std::string_view material, std::int64_t grams)
{
    if (m_format == Format::Text) {
        std::vector<std::string> row(inputColumns.size() + outputColumns.size());
        row[0] = "total";
        row[4] = std::string(material);
        row[8] = kgText(grams);
        writeRow(row);
        return;
    }
    QJsonObject object{{QStringLiteral("kind"), QStringLiteral("total")},
                       {QStringLiteral("line_weight"), qtext(kgText(grams))}};
    if (!material.empty())
        object.insert(QStringLiteral("material"), qtext(material));
    m_buffer += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    m_buffer += '\n';
}

bool runBatch(std::FILE* in, std::FILE* out, Format format)
{
    Batch batch(out, format);
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
        if (n == 0)
            break;
        batch.feed({chunk.data(), n});
    }
    batch.finish();
    return !batch.anyFailed();
}

} // namespace tav::cli
