#include "common/shell.h"

#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace vidomir {

bool IsRunning(const QString& name) {
    return std::ranges::any_of(ListOwnProcesses(), [&](const TProcessInfo& process) {
        return NameOf(process.Executable).startsWith(name, Qt::CaseInsensitive);
    });
}

bool KillProcessByName(const QString& name) {
    const auto matches = [&](const QString& text) { return text.compare(name, Qt::CaseInsensitive) == 0; };
    bool ended = false;
    for (const TProcessInfo& process : ListOwnProcesses()) {
        if (matches(NameOf(process.Executable)) || matches(process.Executable))
            ended = EndProcess(process.Id);
    }
    return ended;
}

}  // namespace vidomir
