#include "common/ui/web_page.h"

#include "common/shell.h"
#include "common/ui/message_box.h"

namespace vidomir {

void OpenWebPage(const QString& address) {
    if (!ShellOpen(address))
        AppMessageBox("Не удалось открыть страницу в браузере. Её адрес:\n" + address, QMessageBox::Warning);
}

}  // namespace vidomir
