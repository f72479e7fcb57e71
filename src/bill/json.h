#pragma once
// One JSON object on one line, as the command line writes its answers:
// members in the order of their names, strings as read (a byte that is no
// UTF-8 becomes U+FFFD, so the line stays valid JSON).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav::bill {

class JsonObject {
public:
    JsonObject& add(std::string_view name, std::string_view text);
    JsonObject& add(std::string_view name, const char* text) { return add(name, std::string_view(text)); }
    JsonObject& add(std::string_view name, std::int64_t number);
    JsonObject& add(std::string_view name, const JsonObject& object);

    // The object, without a line end.
    void appendTo(std::string& out) const;
    std::string text() const;

private:
    std::vector<std::pair<std::string, std::string>> m_members; // name, value as JSON
};

// `text` as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

} // namespace tav::bill
