// Everything that the main window shows and commands, without the window: the project, its player and the step.
#pragma once

#include "app/editing/project_editor.h"
#include "app/editing/project_session.h"
#include "app/playback/playback_control.h"

namespace vidomir {

// In the order of the tabs.
enum class TStep { Projects, Cut, Slides, Music, CreateVideo };

// Both stay on the step at either end.
TStep NextStep(TStep step);
TStep PreviousStep(TStep step);

class TWorkspace : public QObject {
    Q_OBJECT

public:
    explicit TWorkspace(TSessionHost host);

    const TProjectState& Project() const { return FDocument.State(); }
    bool Modified() const { return FDocument.Modified(); }
    TVidomirPlayList& VidomirPlayList() { return FSound; }
    TProjectSession& Session() { return FSession; }
    TProjectEditor& Editor() { return FEditor; }
    TPlaybackControl& Playback() { return FPlayback; }

    TStep Step() const { return FStep; }
    // Pauses the preview and gives it the step's timeline. Without a project there is only the first step:
    // any other is refused.
    bool GoTo(TStep step);
    // The project file tells which page was shown when it was saved.
    void NoteActivePage(int pageIndex) { FDocument.State().ActivePageIndex = pageIndex; }

signals:
    // Comes first, and is followed by StepEntered.
    void ProjectReplaced();
    void StepEntered(vidomir::TStep step);

private:
    void ApplyProjectToUi();

    TProjectDocument FDocument;
    TVidomirPlayList FSound;
    TProjectEditor FEditor{FDocument, FSound};
    TPlaybackControl FPlayback{FDocument.State(), FSound};
    TProjectSession FSession;
    TStep FStep = TStep::Projects;
};

}  // namespace vidomir
