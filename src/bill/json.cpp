/*
 * Builds JSON text by hand. Each add turns its value into finished JSON at once, while names stay
 * raw until appendTo sorts the members, escapes the names and joins it all.
 */
#include "json.h"

#include "text.h"

#include <algorithm>

namespace tav::bill {

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text.substr(i));
            // Length 0 marks a byte that starts no valid sequence. Only that one byte is replaced,
            // and reading resumes at the next, so valid text after it is kept.
            if (length == 0) {
                out += "\uFFFD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

JsonObject& JsonObject::add(std::string_view name, std::string_view text)
{
    std::string value;
    appendJsonString(value, text);
    m_members.emplace_back(std::string(name), std::move(value));
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, std::int64_t number)
{
    m_members.emplace_back(std::string(name), std::to_string(number));
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const JsonObject& object)
{
    // The object is rendered now, so members added to it later do not appear here.
    m_members.emplace_back(std::string(name), object.text());
    return *this;
}

void JsonObject::appendTo(std::string& out) const
{
    // Sorts pointers, which leaves the members themselves in the order they were added. Names
    // compare byte by byte, so "B" comes before "a"; members with equal names are all written, in
    // the order of adding.
    std::vector<const std::pair<std::string, std::string>*> order;
    order.reserve(m_members.size());
    for (const auto& member : m_members)
        order.push_back(&member);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    out += '{';
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, order[i]->first);
        out += ':';
        out += order[i]->second;
    }
    out += '}';
}

std::string JsonObject::text() const
{
    std::string out;
    appendTo(out);
    return out;
}

} // namespace tav::bill
