// The folders that the system gives the program. Every result ends with a separator.
#pragma once

#include <QString>

namespace vidomir {

// Where the executable and the shipped data lie.
QString ProgramFolder();
// The user's application data, shared by all programs.
QString AppDataFolder();
QString DocumentsFolder();
// Created when missing; empty when that fails.
QString VideosFolder();

// These two are created when missing and are closed to other users.
QString TempFolder();
// Holds the sockets and the lock file.
QString RuntimeFolder();
// What the program keeps of its own between runs, as the ledgers of its jobs' work files.
QString StateFolder();

}  // namespace vidomir
