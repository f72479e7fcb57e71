/*
 * Reads one string value through a store's query and makes it text, giving nothing for any result
 * that breaks the buffer or type rules.
 */
#include "registry.h"

#include <array>

namespace tav::ui {

std::optional<QString> Registry::GetKeyValue(RegistryRoot root, QStringView keyPath, QStringView valueName) const
{
    std::array<char16_t, bufferLength> buffer{};
    const std::optional<Stored> stored = query(root, keyPath, valueName, buffer);
    if (!stored || stored->kind != Kind::String || stored->length < 0 || stored->length > bufferLength)
        return std::nullopt;
    // One zero at most is dropped: five characters ending in a zero give four.
    qsizetype length = stored->length;
    if (length > 0 && buffer[std::size_t(length - 1)] == u'\0')
        --length;
    return QString::fromUtf16(buffer.data(), length);
}

SystemRegistry& systemRegistry()
{
    static SystemRegistry registry;
    return registry;
}

} // namespace tav::ui
