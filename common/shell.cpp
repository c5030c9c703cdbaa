#include "common/shell.h"

#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace vidomir {

bool IsRunning(const QString& name) {
    return std::ranges::any_of(ListOwnProcesses(), [&](const TProcessInfo& process) {
        return NameOf(process.Executable).startsWith(name, Qt::CaseInsensitive);
    });
}

std::vector<qint64> FindProcessesByName(const QString& name) {
    const auto matches = [&](const QString& text) { return text.compare(name, Qt::CaseInsensitive) == 0; };
    std::vector<qint64> found;
    for (const TProcessInfo& process : ListOwnProcesses()) {
        if (matches(NameOf(process.Executable)) || matches(process.Executable))
            found.push_back(process.Id);
    }
    return found;
}

bool KillProcessByName(const QString& name) {
    bool ended = false;
    for (const qint64 id : FindProcessesByName(name))
        ended = EndProcess(id);
    return ended;
}

}  // namespace vidomir
