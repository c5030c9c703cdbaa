#include "app/editing/project_session.h"

#include <QFileInfo>

#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {

TProjectSession::TProjectSession(TProjectDocument& document, TSessionHost host)
    : FDocument(document), FHost(std::move(host)) {
    connect(&FOpener, &TProjectOpener::Opened, this, [this](const TProjectState& project) {
        FOpened = project;
        emit OpeningChanged();
        TakeOpened();
    });
    connect(&FOpener, &TProjectOpener::Failed, this, [this](const QString& message) {
        emit OpeningChanged();
        FHost.ShowError(message);
    });
}

void TProjectSession::LoadFromFile(const QString& fileName) {
    FOpened.reset();
    FEditedSinceAsked = false;
    FOpener.LoadFromFile(QFileInfo(fileName).absoluteFilePath());
    emit OpeningChanged();
}

void TProjectSession::OpenRecent(int index) {
    const QString fileName = FRecent.PathProjects().value(index);
    if (!FileExists(fileName)) {
        FRecent.Remove(index);
        emit RecentChanged();
        FHost.ShowError("Файла проекта был удален или перемещен.");
    } else if (CheckSaveFile()) {
        LoadFromFile(fileName);
    }
}

void TProjectSession::AcceptRecording(const QString& fileName) {
    if (FDocument.IsOpen() && fileName != FDocument.State().XMLProjectFile && !Save())
        return;
    if (!FHost.Converting())
        LoadFromFile(fileName);
}

bool TProjectSession::Save() {
    return Attempt([this] {
        FDocument.Save();
        return true;
    });
}

bool TProjectSession::SaveCopy(const QString& fileName) {
    return Attempt([&] {
        FDocument.SaveCopy(fileName);
        return true;
    });
}

bool TProjectSession::CheckSaveFile() {
    return Attempt([this] { return FDocument.CheckSaveFile(FHost.AskToSave); });
}

bool TProjectSession::CloseProject() {
    if (!CheckSaveFile())
        return false;
    FDocument.ResetProjectState();
    emit ProjectReplaced();
    return true;
}

bool TProjectSession::Attempt(const std::function<bool()>& action) {
    const auto keep = KeepProject();
    try {
        return action();
    } catch (const std::runtime_error& error) {
        FHost.ShowError(ErrorText(error));
        return false;
    }
}

void TProjectSession::Release() {
    // Queued, so that the command which kept the project comes to its end first.
    if (--FKeepCount == 0 && FOpened)
        QMetaObject::invokeMethod(this, &TProjectSession::TakeOpened, Qt::QueuedConnection);
}

void TProjectSession::TakeOpened() {
    if (FKeepCount > 0 || !FOpened)
        return;
    TProjectState project = *std::exchange(FOpened, std::nullopt);
    if (FHost.Converting() || (FEditedSinceAsked && !CheckSaveFile()))
        return;
    FRecent.Add(project.XMLProjectFile);
    FDocument.Take(std::move(project));
    emit RecentChanged();
    emit ProjectReplaced();
}

}  // namespace vidomir
