// Starting, finding and ending other programs.
#pragma once

#include <QStringList>
#include <vector>

class QProcess;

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

// Every program that the editor starts and waits for goes through this before it starts: it is ended when the
// editor ends, however that happens, even when the editor is killed. It must be started from a thread that
// outlives it, since the system counts the starting thread as its parent.
void EndWithThisProgram(QProcess& process);

// Starts a program that outlives the editor. The arguments reach it as they are. Returns its id, or 0.
qint64 StartDetached(const QString& program, const QStringList& arguments);

}  // namespace vidomir
