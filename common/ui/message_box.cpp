#include "common/ui/message_box.h"

#include <QApplication>
#include <QPointer>

#include "common/messages.h"
#include "common/ui/file_dialogs.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr int kNoOwnerTag = 999;

// The program may be in the background when a job ends; its message still belongs to its window.
QWidget* ActiveForm() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

}  // namespace

QMessageBox::StandardButton OwnedMessageBox(QWidget* owner, const QString& caption, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                            const std::function<void(QMessageBox&)>& prepare) {
    // On the heap and watched, because the owner may be destroyed while the box is shown.
    const QPointer box =
        new QMessageBox(icon, caption.isEmpty() ? messages::kProductName : caption, text, buttons, owner);
    box->setTextFormat(Qt::PlainText);
    if (prepare)
        prepare(*box);
    const int answer = box->exec();
    if (!box)
        return QMessageBox::Cancel;
    delete box;
    return static_cast<QMessageBox::StandardButton>(answer);
}

QMessageBox::StandardButton AppMessageBox(const QString& text, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons) {
    QWidget* form = ActiveForm();
    return OwnedMessageBox(form, form ? form->windowTitle() : QString(), text, icon, buttons);
}

QMessageBox::StandardButton TitledMessageBox(const QString& text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons) {
    QWidget* form = ActiveForm();
    return OwnedMessageBox(form && form->property("Tag") != kNoOwnerTag ? form : nullptr, messages::kProductName, text,
                           icon, buttons);
}

bool AskYesNo(const QString& question) {
    return AppMessageBox(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString BrowseForFolderPath() {
    const QString folder = ExistingFolder(ActiveForm());
    return FolderExists(folder) ? WithSeparator(folder) : QString();
}

}  // namespace vidomir
