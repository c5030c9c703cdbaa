// A workspace with no window: its questions are answered, and its errors collected, by the test.
#pragma once

#include "app/workspace.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {

class TWorkspaceTest : public testing::Test {
protected:
    TProjectState Open(const TProjectOptions& options) {
        const TProjectState project = MakeProject(options);
        Session.LoadFromFile(project.XMLProjectFile);
        EXPECT_TRUE(WaitUntil([this] { return !Session.Opening(); }));
        EXPECT_EQ(Project.XMLProjectFile, project.XMLProjectFile);
        return project;
    }

    TSaveAnswer Answer = TSaveAnswer::Cancel;
    int Questions = 0;
    QStringList Errors;
    bool Converting = false;

    TWorkspace Workspace{{
        .AskToSave =
            [this](const QString&) {
                ++Questions;
                return Answer;
            },
        .ShowError = [this](const QString& message) { Errors.append(message); },
        .Converting = [this] { return Converting; },
    }};
    const TProjectState& Project = Workspace.Project();
    TProjectSession& Session = Workspace.Session();
    TProjectEditor& Editor = Workspace.Editor();
    TPlaybackControl& Playback = Workspace.Playback();
    TVidomirPlayList& Sound = Workspace.VidomirPlayList();
};

}  // namespace vidomir::test
