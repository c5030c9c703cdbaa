// Starting, finding and ending other programs.
#pragma once

#include <QStringList>
#include <vector>

namespace vidomir {

struct TProcessInfo {
    qint64 Id = 0;
    // The full path of the executable, or of the script that an interpreter runs.
    QString Executable;
};

// The running processes of the same user and the same login (those that share this one's runtime
// folder), without this process.
std::vector<TProcessInfo> ListOwnProcesses();
bool EndProcess(qint64 id);

// Starts a program that outlives the editor. The arguments reach it as they are. Returns its id, or 0.
qint64 StartDetached(const QString& program, const QStringList& arguments);

}  // namespace vidomir
