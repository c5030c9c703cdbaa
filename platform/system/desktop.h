// Asking the desktop to show things. No command interpreter sees the argument.
#pragma once

#include <QString>
#include <functional>

namespace vidomir {

// Called on the GUI thread, later and once, when nothing could show the thing.
using TDesktopFailed = std::function<void()>;

// Opens an http or https address, a file or a folder with the user's program for it. The desktop's opener runs
// beside the editor: what it answers comes later, and a failure then calls `failed`, as does an address or a file
// that cannot be opened at all.
void OpenWithDesktop(const QString& pathOrAddress, TDesktopFailed failed);
// Shows the file selected in the file manager, or just its folder where the desktop cannot do that.
void ShowInFileManager(const QString& fileName, TDesktopFailed failed);

}  // namespace vidomir
