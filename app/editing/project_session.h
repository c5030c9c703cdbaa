// Opening, saving and closing projects, so that no change is lost without the user's word.
#pragma once

#include <QScopeGuard>
#include <optional>

#include "project/document/project_document.h"
#include "project/document/project_opener.h"
#include "project/document/recent_projects.h"

namespace vidomir {

// What the session needs of the window around it.
struct TSessionHost {
    TProjectDocument::TAskToSave AskToSave;
    std::function<void(const QString& message)> ShowError;
    // No project is opened during a conversion.
    std::function<bool()> Converting;
};

class TProjectSession : public QObject {
    Q_OBJECT

public:
    TProjectSession(TProjectDocument& document, TSessionHost host);

    const TRecentProjects& Recent() const { return FRecent; }

    // Returns at once; the open project stays until the new one has been read. Ask CheckSaveFile() first.
    void LoadFromFile(const QString& fileName);
    void OpenRecent(int index);
    // A project that the recorder has finished. The open one is saved without a question.
    void AcceptRecording(const QString& fileName);
    bool Opening() const { return FOpener.Busy(); }

    // Each tells the user of a failure and returns false; the project then stays open and modified.
    bool Save();
    bool SaveCopy(const QString& fileName);
    // Whether the project may be left.
    [[nodiscard]] bool CheckSaveFile();
    bool CloseProject();

    // An edit made while another project is being read has not been asked about yet.
    void NoteEdit() { FEditedSinceAsked = true; }
    // While the result lives no other project takes the open one's place. For commands that show a dialog
    // and then apply its answer.
    [[nodiscard]] auto KeepProject() {
        ++FKeepCount;
        return qScopeGuard([this] { Release(); });
    }

signals:
    // Another project was opened, or the project was closed.
    void ProjectReplaced();
    void RecentChanged();
    void OpeningChanged();

private:
    bool Attempt(const std::function<bool()>& action);
    void Release();
    void TakeOpened();

    TProjectDocument& FDocument;
    TSessionHost FHost;
    TRecentProjects FRecent;
    std::optional<TProjectState> FOpened;
    int FKeepCount = 0;
    bool FEditedSinceAsked = false;
    TProjectOpener FOpener;
};

}  // namespace vidomir
