#include "app/ui/help_menus.h"

#include "app/ui/about_form.h"
#include "app/ui/settings_form.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/ui/desktop_open.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/save_dialog.h"
#include "ui_main_form.h"

namespace vidomir {
namespace {

void OpenHelpFile() {
    if (const QString help = ProgramPath() + "Help.chm"; FileExists(help))
        OpenDocument(help);
    else
        AppMessageBox(messages::kFileWasMoved, QMessageBox::Information);
}

void SaveLog(QPlainTextEdit* log) {
    const TDialogHolder<TSaveDialog> dialog(log->window(), "Сохранить Лог", "Log.txt", QString());
    const QString fileName = dialog->exec() == QDialog::Accepted ? dialog->FileName() : QString();
    if (!fileName.isEmpty())
        WriteWholeFile(ExtensionOf(fileName).isEmpty() ? fileName + ".txt" : fileName, log->toPlainText().toUtf8());
}

}  // namespace

void BindHelpMenus(const Ui::MainForm& ui, QWidget* window) {
    const std::pair<QAction*, QString> pages[] = {
        {ui.MenuItemHelpTutorial, messages::kTutorialPage}, {ui.MenuItemHelpSite, messages::kMainPage},
        {ui.MenuItemHelpSupport, messages::kSupportPage},   {ui.MenuItemHelpFeature, messages::kFeedbackPage1},
        {ui.MenuItemProduct1, messages::kOtherProduct1},    {ui.MenuItemProduct2, messages::kOtherProduct2},
        {ui.MenuItemProduct3, messages::kOtherProduct3},
    };
    for (const auto& [item, page] : pages)
        QObject::connect(item, &QAction::triggered, window, [address = page] { OpenWebPage(address); });
    QObject::connect(ui.ButtonWebHelp, &QToolButton::clicked, ui.MenuItemHelpTutorial, &QAction::trigger);
    QObject::connect(ui.MenuItemHelpFile, &QAction::triggered, window, OpenHelpFile);
    QObject::connect(ui.MenuItemHelpAbout, &QAction::triggered, window,
                     [window] { TDialogHolder<TAboutForm>(window)->exec(); });
    QObject::connect(ui.MenuItemServiceSettings, &QAction::triggered, window,
                     [window] { TDialogHolder<TFormSet>(window)->exec(); });

    ui.MenuLogger->menuAction()->setVisible(false);
    QObject::connect(ui.N2, &QAction::triggered, window, [log = ui.MemoLog] { SaveLog(log); });
}

}  // namespace vidomir
