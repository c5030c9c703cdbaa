// Opening a web page, a file or a folder through the desktop, and saying so when nothing opens it.
#pragma once

#include <QString>

namespace vidomir {

// When nothing opens it, a message gives the page's address or the file's path, so that the user can take it
// elsewhere. The desktop answers later: the message comes once it has.
void OpenWebPage(const QString& address);
void OpenDocument(const QString& fileName);
// The file selected in the file manager.
void ShowDocumentFolder(const QString& fileName);

}  // namespace vidomir
