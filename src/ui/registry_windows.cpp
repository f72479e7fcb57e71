#include "registry.h"

#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace tav::ui {

namespace {

// The local machine is the only root the program reads.
HKEY rootKey(RegistryRoot)
{
    return HKEY_LOCAL_MACHINE;
}

// Key and value names as the registry takes them: zero-terminated UTF-16.
std::wstring wide(QStringView text)
{
    return text.toString().toStdWString();
}

} // namespace

std::optional<Registry::Stored> SystemRegistry::query(RegistryRoot root, QStringView keyPath, QStringView valueName,
                                                      std::span<char16_t> buffer) const
{
    // Reading needs only the right to query values; asking for more fails
    // for every user who is not an administrator.
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey(root), wide(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = REG_NONE;
    auto bytes = DWORD(buffer.size_bytes());
    // A value larger than the buffer gives ERROR_MORE_DATA and is not read.
    const LSTATUS status =
        RegQueryValueExW(key, wide(valueName).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return Stored{type == REG_SZ ? Kind::String : Kind::Other, qsizetype(bytes / sizeof(char16_t))};
}

} // namespace tav::ui
