#include "common/ui/desktop_open.h"

#include "common/shell.h"
#include "common/ui/message_box.h"

namespace vidomir {
namespace {

TDesktopFailed Say(const QString& text) {
    return [text] { AppMessageBox(text, QMessageBox::Warning); };
}

}  // namespace

void OpenWebPage(const QString& address) {
    ShellOpen(address, Say("Не удалось открыть страницу в браузере. Её адрес:\n" + address));
}

void OpenDocument(const QString& fileName) {
    ShellOpen(fileName, Say("Не найдена программа, которая открыла бы этот файл. Он находится здесь:\n" + fileName));
}

void ShowDocumentFolder(const QString& fileName) {
    ShowFileInExplorer(fileName, Say("Не удалось открыть папку с файлом. Файл находится здесь:\n" + fileName));
}

}  // namespace vidomir
