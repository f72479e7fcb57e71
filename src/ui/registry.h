#pragma once
// The system's settings store, read-only, as far as the program needs it:
// one string value under the local-machine root. On Windows that is the
// registry; elsewhere the same questions are answered from the desktop's
// own facilities. Tests use a fake store.
//
// GetKeyValue owns the rules every store shares: a buffer of a fixed size,
// string values only, the terminating zero left out of the text. A store
// only copies one value's characters into the buffer it is given.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace tav::ui {

enum class RegistryRoot { LocalMachine };

// Where the system information tool is registered.
inline constexpr QStringView sysInfoKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr QStringView sysInfoPathValue = u"PATH";
inline constexpr QStringView sharedToolsKey = u"SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr QStringView sharedToolsSysInfoValue = u"MSINFO";

class Registry {
public:
    // Characters of room for one value, its terminating zero included.
    static constexpr qsizetype bufferLength = 1024;

    virtual ~Registry() = default;

    // The text of a string value without its terminating zero; nothing when
    // the key or the value is missing, the value is not a string, or it does
    // not fit the buffer.
    std::optional<QString> GetKeyValue(RegistryRoot root, QStringView keyPath, QStringView valueName) const;

protected:
    enum class Kind { String, Other };
    struct Stored {
        Kind kind;
        qsizetype length; // characters written, a terminating zero included where the value has one
    };

    // Copies one value into `buffer`: nothing when the key or the value is
    // missing or the value does not fit.
    virtual std::optional<Stored> query(RegistryRoot root, QStringView keyPath, QStringView valueName,
                                        std::span<char16_t> buffer) const = 0;
};

// The store of the system the program runs on.
class SystemRegistry final : public Registry {
protected:
    std::optional<Stored> query(RegistryRoot root, QStringView keyPath, QStringView valueName,
                                std::span<char16_t> buffer) const override;
};

SystemRegistry& systemRegistry();

} // namespace tav::ui
