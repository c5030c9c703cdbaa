#include "app/ui/project_commands.h"

#include <QFileDialog>
#include <QMenu>

#include "common/paths.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "common/ui/save_dialog.h"

namespace vidomir {
namespace {

constexpr auto kProjectFilter = "Проект записи экрана (*.qdr)";

TSaveAnswer AskToSave(const QString& question) {
    switch (AppMessageBox(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes: return TSaveAnswer::Yes;
        case QMessageBox::No: return TSaveAnswer::No;
        default: return TSaveAnswer::Cancel;
    }
}

bool MayReplaceProject() {
    return AppMessageBox("Проект с таким именем уже существует. Заменить?", QMessageBox::Information,
                         QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void ShowRecentProjects(const TRecentProjects& recent, QMenu& menu) {
    const QList<QAction*> items = menu.actions();
    for (int index = 0; index < items.size(); ++index) {
        QString caption = recent.RecentProjects().value(index);
        items[index]->setVisible(!caption.isEmpty());
        items[index]->setText(caption.replace('&', "&&"));
        items[index]->setToolTip(recent.PathProjects().value(index));
    }
}

}  // namespace

TSessionHost MessageBoxHost(std::function<bool()> converting) {
    return {AskToSave, [](const QString& message) { AppMessageBox(message, QMessageBox::Critical); },
            std::move(converting)};
}

void PanelOpenProjectClick(TWorkspace& workspace, QWidget* parent) {
    TProjectSession& session = workspace.Session();
    const auto keep = session.KeepProject();
    workspace.Playback().Pause();
    if (!session.CheckSaveFile())
        return;
    const QString lastFolder = FolderOf(session.Recent().PathProjects().value(0));
    const QString fileName =
        OpenFileName(parent, "Открыть проект", FolderExists(lastFolder) ? lastFolder : MyVideosPath(), kProjectFilter);
    if (!fileName.isEmpty())
        session.LoadFromFile(fileName);
}

void OpenProjectFile(TWorkspace& workspace, const QString& fileName) {
    TProjectSession& session = workspace.Session();
    if (fileName == workspace.Project().XMLProjectFile)
        return;
    const auto keep = session.KeepProject();
    workspace.Playback().Pause();
    if (session.CheckSaveFile())
        session.LoadFromFile(fileName);
}

void MenuItemSaveProjectAsClick(TWorkspace& workspace, QWidget* parent) {
    const auto keep = workspace.Session().KeepProject();
    workspace.Playback().Pause();
    QString fileName = FolderOf(workspace.Project().XMLProjectFile) + NameOf(workspace.Project().ProjectName) + ".qdr";
    do {
        const TDialogHolder<TSaveDialog> dialog(parent, "Сохранить проект как", fileName, kProjectFilter);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog->exec() != QDialog::Accepted)
            return;
        // Before the question: it is this name that would be overwritten.
        fileName = WithProjectExtension(dialog->FileName());
    } while (FileExists(fileName) && !MayReplaceProject());
    workspace.Session().SaveCopy(fileName);
}

void BindRecentProjects(TWorkspace& workspace, QMenu& menu) {
    TProjectSession& session = workspace.Session();
    menu.setToolTipsVisible(true);
    for (int index = 0; index < TRecentProjects::kMaxCount; ++index) {
        QAction* item = menu.addAction(QString());
        item->setObjectName("ItemOpenLastProject" + QString::number(index));
        QObject::connect(item, &QAction::triggered, &workspace, [&workspace, index] {
            workspace.Playback().Pause();
            workspace.Session().OpenRecent(index);
        });
    }
    const auto show = [&session, &menu] { ShowRecentProjects(session.Recent(), menu); };
    QObject::connect(&session, &TProjectSession::RecentChanged, &menu, show);
    show();
}

}  // namespace vidomir
