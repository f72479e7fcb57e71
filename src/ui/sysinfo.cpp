#include "sysinfo.h"

#include <QDir>
#include <QFileInfo>

namespace tav::ui {

namespace {

// The tool's place as it is registered: a program, or else the shared tools
// folder that holds it.
std::optional<QString> sysInfoProgram(const Registry& registry)
{
    if (auto program = registry.GetKeyValue(RegistryRoot::LocalMachine, sysInfoKey, sysInfoPathValue))
        return program;
    if (const auto folder = registry.GetKeyValue(RegistryRoot::LocalMachine, sharedToolsKey, sharedToolsSysInfoValue)) {
        // The folder is joined to the file name with this system's separator.
        const QString program = *folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        if (QFileInfo(program).isFile())
            return program;
    }
    return std::nullopt;
}

} // namespace

void StartSysInfo(QWidget* window, Services& services)
{
    const std::optional<QString> program = sysInfoProgram(services.registry);
    if (program && services.shell.startProgram(*program))
        return;
    services.warnings.inform(window, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}

} // namespace tav::ui
