// Opening documents and web pages, and reaching other programs by name.
#pragma once

#include "platform/system/desktop.h"

namespace vidomir {

constexpr auto& ShellOpen = OpenWithDesktop;
constexpr auto& ShellOpenQuoted = OpenWithDesktop;
constexpr auto& ShowInExplorer = ShowInFileManager;
constexpr auto& ShowFileInExplorer = ShowInFileManager;

// Both ignore case and see only the user's own processes, never the editor itself.
// Whether the file name of some running executable begins with the name.
bool IsRunning(const QString& name);
// Ends every process with that executable name or path. Returns the last one's result, false for none.
bool KillProcessByName(const QString& name);

}  // namespace vidomir
