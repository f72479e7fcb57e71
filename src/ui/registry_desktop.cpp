#include "registry.h"

#include <QStandardPaths>

#include <algorithm>

namespace tav::ui {

namespace {

// System information programs of the free desktops, the most thorough first.
constexpr QStringView sysInfoPrograms[] = {u"hardinfo2", u"hardinfo", u"kinfocenter", u"cpu-x"};

} // namespace

// There is no registry here: the one question it would answer, where the
// system information tool is, is answered from the programs on the path.
// The shared tools folder does not exist on this system.
std::optional<Registry::Stored> SystemRegistry::query(RegistryRoot root, QStringView keyPath, QStringView valueName,
                                                      std::span<char16_t> buffer) const
{
    if (root != RegistryRoot::LocalMachine || keyPath.compare(sysInfoKey, Qt::CaseInsensitive) != 0 ||
        valueName.compare(sysInfoPathValue, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (QStringView program : sysInfoPrograms) {
        const QString path = QStandardPaths::findExecutable(program.toString());
        if (path.isEmpty())
            continue;
        // Kept as a string with its terminating zero, if it fits.
        const auto length = std::size_t(path.size()) + 1;
        if (length > buffer.size())
            return std::nullopt;
        std::copy_n(path.utf16(), path.size(), buffer.begin());
        buffer[length - 1] = u'\0';
        return Stored{Kind::String, qsizetype(length)};
    }
    return std::nullopt;
}

} // namespace tav::ui
