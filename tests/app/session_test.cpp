#include "common/messages.h"
#include "tests/app/workspace_fixture.h"

namespace vidomir::test {
namespace {

class ProjectSession : public TWorkspaceTest {
protected:
    void SetUp() override {
        First = Open({}).XMLProjectFile;
        Editor.SetCutBegin(1);
    }

    void WaitForTheOpener() {
        ASSERT_TRUE(WaitUntil([this] { return !Session.Opening(); }));
    }

    void ExpectFirstIsStillOpenAndModified() {
        EXPECT_EQ(Project.XMLProjectFile, First);
        EXPECT_EQ(Project.CutBegin, 1);
        EXPECT_TRUE(Workspace.Modified());
    }

    QString First;
    const QString Second = MakeProject().XMLProjectFile;
};

TEST_F(ProjectSession, ClosingFollowsTheAnswer) {
    EXPECT_FALSE(Session.CloseProject());
    ExpectFirstIsStillOpenAndModified();

    Answer = TSaveAnswer::Yes;
    EXPECT_TRUE(Session.CloseProject());
    EXPECT_EQ(OpenProject(First).CutBegin, 1);
    EXPECT_EQ(Playback.Mode(), TPlayerMode::Stop);
    EXPECT_FALSE(Workspace.GoTo(TStep::Cut));
    EXPECT_EQ(Workspace.Step(), TStep::Projects);
}

TEST_F(ProjectSession, AFailedSaveKeepsTheProjectWhereverItWasAskedFor) {
    ASSERT_TRUE(QFile::remove(First) && QDir().mkpath(First + "/in the way"));
    Answer = TSaveAnswer::Yes;
    EXPECT_FALSE(Session.Save());
    EXPECT_FALSE(Session.CloseProject());
    Session.AcceptRecording(Second);
    EXPECT_FALSE(Session.Opening());
    EXPECT_EQ(Errors.size(), 3);
    ExpectFirstIsStillOpenAndModified();
}

TEST_F(ProjectSession, AFailedOpenIsToldAndChangesNothing) {
    Session.LoadFromFile(PutFile(NewFolder() + "bad.qdr", "not a project"));
    WaitForTheOpener();
    EXPECT_EQ(Errors, QStringList{messages::kWrongFileFormat});
    EXPECT_EQ(Session.Recent().PathProjects().first(), First);
    ExpectFirstIsStillOpenAndModified();
}

TEST_F(ProjectSession, ARecordingSavesTheOpenProjectWithoutAsking) {
    Converting = true;
    Session.AcceptRecording(Second);
    EXPECT_FALSE(Session.Opening());
    EXPECT_EQ(OpenProject(First).CutBegin, 1);

    Converting = false;
    Session.AcceptRecording(Second);
    WaitForTheOpener();
    EXPECT_EQ(Project.XMLProjectFile, Second);

    // The project that is already open is only read again.
    Editor.SetCutBegin(2);
    Session.AcceptRecording(Second);
    WaitForTheOpener();
    EXPECT_EQ(Project.CutBegin, 0);
    EXPECT_EQ(Questions, 0);
}

TEST_F(ProjectSession, ARecordingWaitsForADialogAndItsEditIsNotLost) {
    {
        const auto keep = Session.KeepProject();
        Session.AcceptRecording(Second);
        WaitForTheOpener();
        ASSERT_EQ(Project.XMLProjectFile, First);
        Editor.SetCutEnd(3);
    }
    Answer = TSaveAnswer::Yes;
    ASSERT_TRUE(WaitUntil([this] { return Project.XMLProjectFile == Second; }));
    EXPECT_EQ(OpenProject(First).CutEnd, 3);
}

TEST_F(ProjectSession, ARecentProjectThatIsGoneLeavesTheList) {
    Open({});
    QFile::remove(First);
    Session.OpenRecent(1);
    EXPECT_EQ(Errors, QStringList{"Файла проекта был удален или перемещен."});
    EXPECT_FALSE(Session.Recent().PathProjects().contains(First));
}

}  // namespace
}  // namespace vidomir::test
