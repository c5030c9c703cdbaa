// Makes the desktop open ".qdr" files with this program.
#pragma once

#include <QString>

namespace vidomir {

// Stores the association's three values and installs a MIME type and a desktop entry for the user. When
// those have changed it waits for the desktop's own tools, so it does not belong on the GUI thread.
// A desktop that cannot be told is no error.
void RegisterProjectAssociation(const QString& program);
// The stored name of the file type; empty when the extension has none.
QString ReadAssociation(const QString& extension);

}  // namespace vidomir
