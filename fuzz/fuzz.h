#pragma once
// What every fuzz target shares: the entry point, a check that stops the run
// with the invariant it broke, and a reader that turns the fuzzer's bytes
// into choices and texts.

#include "core/numbers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tav::fuzz {

// A broken invariant is a finding: say which one, and stop as a crash does.
inline void check(bool holds, const char* invariant, std::string_view input = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    if (!input.empty())
        std::fprintf(stderr, "on the text \"%.*s\"\n", static_cast<int>(std::min<std::size_t>(input.size(), 200)),
                     input.data());
    std::abort();
}

// No window ever shows an infinity or a NaN, whatever letters they take.
inline bool showsNoInfinity(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos;
}

// The separators a user's locale may bring: the program's own, Japan's,
// decimal commas with a point or a no-break space between groups, and a
// group mark that is not a comma.
inline std::span<const NumberFormat> userFormats()
{
    static const NumberFormat formats[] = {
        {".", ""}, {".", ","}, {",", "."}, {",", "\u00a0"}, {".", "'"},
    };
    return formats;
}

// The fuzzer's bytes, read from the front: choices first, then texts, each
// text up to the next line end. Past the end every choice is 0 and every
// text empty, so that any input means something.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return m_rest.empty(); }
    // What the choices so far have left.
    std::string_view rest() const { return m_rest; }

    // One of `count` choices (count > 0): one byte, or two for more than 256.
    std::size_t pick(std::size_t count)
    {
        std::size_t value = byte();
        if (count > 256)
            value = value << 8 | byte();
        return value % count;
    }

    std::string_view text()
    {
        const std::size_t end = m_rest.find('\n');
        const std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return line;
    }

private:
    std::uint8_t byte()
    {
        if (m_rest.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return b;
    }

    std::string_view m_rest;
};

} // namespace tav::fuzz
