#include "csv.h"

#include <algorithm>
#include <array>

namespace tav::bill {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The bytes that end an unquoted field.
constexpr auto special = [] {
    std::array<bool, 256> is{};
    is[','] = is['\n'] = is['\r'] = true;
    return is;
}();
// The bytes that matter within quotes.
constexpr auto specialQuoted = [] {
    std::array<bool, 256> is{};
    is['"'] = is['\n'] = is['\r'] = true;
    return is;
}();

} // namespace

void RecordSplitter::restartAfterLineEnd(std::size_t at)
{
    m_afterCr = m_text[at] == '\r';
    m_start = m_scan = at + 1;
    m_firstLineEnd = std::string::npos;
    m_state = State::FieldStart;
}

bool RecordSplitter::nextRecord(std::string_view& record, bool ended)
{
    if (!m_markChecked) {
        const std::string_view begun = m_text.substr(m_start);
        if (!ended && begun.size() < byteOrderMark.size() && byteOrderMark.starts_with(begun))
            return false; // the mark may arrive in pieces
        if (begun.starts_with(byteOrderMark))
            m_start = m_scan = m_start + byteOrderMark.size();
        m_markChecked = true;
        m_firstLineEnd = std::string::npos;
    }
    const std::string_view buffer = m_text;
    if (m_afterCr && m_scan < buffer.size()) {
        m_afterCr = false;
        if (buffer[m_scan] == '\n')
            m_start = ++m_scan;
    }
    while (m_scan < buffer.size()) {
        if (m_state == State::Unquoted) {
            // Most bytes are plain text: skip them at once.
            while (m_scan < buffer.size() && !special[static_cast<unsigned char>(buffer[m_scan])])
                ++m_scan;
            if (m_scan == buffer.size())
                break;
        } else if (m_state == State::Quoted) {
            // Within quotes only a quote or a line end matters.
            while (m_scan < buffer.size() && !specialQuoted[static_cast<unsigned char>(buffer[m_scan])])
                ++m_scan;
            if (m_scan == buffer.size())
                break;
        }
        const char c = buffer[m_scan];
        switch (m_state) {
        case State::FieldStart:
        case State::Unquoted:
            if (isLineEnd(c)) {
                record = buffer.substr(m_start, m_scan - m_start);
                restartAfterLineEnd(m_scan);
                return true;
            }
            if (c == ',')
                m_state = State::FieldStart;
            else if (m_state == State::FieldStart && c == '"')
                m_state = State::Quoted;
            else
                m_state = State::Unquoted;
            break;
        case State::Quoted:
            if (c == '"')
                m_state = State::QuoteInQuoted;
            else if (isLineEnd(c) && m_firstLineEnd == std::string::npos)
                m_firstLineEnd = m_scan;
            break;
        case State::QuoteInQuoted:
            if (c == '"') {
                m_state = State::Quoted; // a doubled quote
            } else if (c == ',') {
                m_state = State::FieldStart;
            } else if (isLineEnd(c)) {
                record = buffer.substr(m_start, m_scan - m_start);
                restartAfterLineEnd(m_scan);
                return true;
            } else if (m_firstLineEnd != std::string::npos) {
                // Not a field that spans lines: the record is its first line.
                const std::size_t end = m_firstLineEnd;
                record = buffer.substr(m_start, end - m_start);
                restartAfterLineEnd(end);
                return true;
            } else {
                m_state = State::Unquoted; // the field parser will refuse it
            }
            break;
        }
        ++m_scan;
    }
    if (!ended)
        return false;
    if (m_state == State::Quoted && m_firstLineEnd != std::string::npos) {
        // A quote never closed: the record is its first line.
        const std::size_t end = m_firstLineEnd;
        record = buffer.substr(m_start, end - m_start);
        restartAfterLineEnd(end);
        return true;
    }
    if (m_start == buffer.size())
        return false;
    record = buffer.substr(m_start);
    m_start = m_scan = buffer.size();
    m_state = State::FieldStart;
    return true;
}

void RecordSplitter::consume()
{
    // What is left is the record begun last; one move per piece fed.
    m_buffer.erase(0, m_start);
    m_text = m_buffer;
    m_scan -= m_start;
    if (m_firstLineEnd != std::string::npos)
        m_firstLineEnd -= m_start;
    m_start = 0;
}

namespace {

constexpr unsigned char parserOptions = CSV_STRICT | CSV_STRICT_FINI;

// Blanks are part of a field: a note is copied as it stands.
int noSpace(unsigned char)
{
    return 0;
}

} // namespace

FieldParser::FieldParser()
{
    reset();
}

FieldParser::~FieldParser()
{
    csv_free(&m_parser);
}

void FieldParser::reset()
{
    csv_init(&m_parser, parserOptions);
    csv_set_space_func(&m_parser, noSpace);
}

void FieldParser::field(void* text, std::size_t length, void* self)
{
    static_cast<FieldParser*>(self)->m_fields->emplace_back(text ? static_cast<const char*>(text) : "", length);
}

bool FieldParser::parse(std::string_view record, std::vector<std::string>& fields)
{
    fields.clear();
    m_fields = &fields;
    // libcsv grows its field buffer by this many bytes at a time: a block of
    // the whole record makes one step of it, where the default 128 bytes would
    // copy a long field over and over.
    csv_set_blk_size(&m_parser, std::max(record.size(), std::size_t{128}));
    const bool parsed = csv_parse(&m_parser, record.data(), record.size(), field, nullptr, this) == record.size();
    // csv_fini readies the parser for the next record; after an error it
    // keeps the error, so the parser starts afresh.
    const bool finished = csv_fini(&m_parser, field, nullptr, this) == 0;
    if (!parsed || !finished) {
        csv_free(&m_parser);
        reset();
        return false;
    }
    return true;
}

void appendCsvField(std::string& out, std::string_view field)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quote = std::any_of(field.begin(), field.end(),
                                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }) ||
                       (!field.empty() && (blank(field.front()) || blank(field.back())));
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

void appendCsvRow(std::string& out, const std::vector<std::string>& fields, std::string_view lineEnd)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendCsvField(out, fields[i]);
    }
    out += lineEnd;
}

} // namespace tav::bill
