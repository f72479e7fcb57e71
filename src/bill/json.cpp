#include "json.h"

#include <algorithm>

namespace tav::bill {

namespace {

// The length of the UTF-8 sequence that begins `text`, 0 when none does.
std::size_t sequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = sequenceLength(text.substr(i));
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
    m_members.emplace_back(std::string(name), object.text());
    return *this;
}

void JsonObject::appendTo(std::string& out) const
{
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
