// Opening a web page in the user's browser, and saying so when there is none to open it.
#pragma once

#include <QString>

namespace vidomir {

// When the page cannot be opened, a message gives its address, so that the user can take it elsewhere.
void OpenWebPage(const QString& address);

}  // namespace vidomir
