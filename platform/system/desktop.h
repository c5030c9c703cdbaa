// Asking the desktop to show things. No command interpreter sees the argument.
#pragma once

#include <QString>

namespace vidomir {

// Opens an http or https address, a file or a folder with the user's program for it.
bool OpenWithDesktop(const QString& pathOrAddress);
// Shows the file selected in the file manager, or just its folder where the desktop cannot do that.
void ShowInFileManager(const QString& fileName);

}  // namespace vidomir
