#include "app/workspace.h"

namespace vidomir {

TStep NextStep(TStep step) {
    return step == TStep::CreateVideo ? step : static_cast<TStep>(static_cast<int>(step) + 1);
}

TStep PreviousStep(TStep step) {
    return step == TStep::Projects ? step : static_cast<TStep>(static_cast<int>(step) - 1);
}

TWorkspace::TWorkspace(TSessionHost host) : FSession(FDocument, std::move(host)) {
    connect(&FSession, &TProjectSession::ProjectReplaced, this, &TWorkspace::ApplyProjectToUi);
    connect(&FEditor, &TProjectEditor::Edited, &FSession, &TProjectSession::NoteEdit);
    for (const auto changed :
         {&TProjectEditor::SlidesChanged, &TProjectEditor::MusicChanged, &TProjectEditor::VoiceChanged})
        connect(&FEditor, changed, &FPlayback, &TPlaybackControl::Refresh);
}

bool TWorkspace::GoTo(TStep step) {
    FStep = FDocument.IsOpen() ? step : TStep::Projects;
    FDocument.State().TabIndex = static_cast<int>(FStep);
    FPlayback.SetTimeline(FStep > TStep::Cut ? TTimelineKind::Project : TTimelineKind::Recording);
    emit StepEntered(FStep);
    return FStep == step;
}

void TWorkspace::ApplyProjectToUi() {
    FEditor.ApplyProject();
    FPlayback.Reopen();
    emit ProjectReplaced();
    GoTo(TStep::Cut);
}

}  // namespace vidomir
