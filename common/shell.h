// Opening documents and web pages, and reaching other programs by name.
#pragma once

#include <vector>

#include "platform/system/desktop.h"

namespace vidomir {

inline constexpr auto& ShellOpen = OpenWithDesktop;
inline constexpr auto& ShellOpenQuoted = OpenWithDesktop;
inline constexpr auto& ShowInExplorer = ShowInFileManager;
inline constexpr auto& ShowFileInExplorer = ShowInFileManager;

// Both ignore case and see only the user's own processes, never the editor itself.
// Whether the file name of some running executable begins with the name.
bool IsRunning(const QString& name);
// The processes with that executable name or path.
std::vector<qint64> FindProcessesByName(const QString& name);
// Ends every process with that executable name or path. Returns the last one's result, false for none.
bool KillProcessByName(const QString& name);

}  // namespace vidomir
