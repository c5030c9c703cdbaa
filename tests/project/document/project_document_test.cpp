#include "project/document/project_document.h"

#include <QRegularExpression>

#include "common/paths.h"
#include "platform/raster/picture_file.h"
#include "project/document/project_io.h"
#include "project/document/recent_projects.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TSaveAnswer;

constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kCyan = 0xFF00FFFF;

class ProjectDocument : public testing::Test {
protected:
    ProjectDocument() { Document.Take(MakeProject({.IntroSec = 2})); }

    void MakeIntro(QRgb color) { Document.SetSlide(TSlideKind::Intro, TBitmap32(64, 48, color).Image()); }
    bool Leave(TSaveAnswer answer) {
        return Document.CheckSaveFile([answer](const QString&) { return answer; });
    }
    QRgb SavedIntro() const { return OpenProject(Document.State().XMLProjectFile).FirstBMP.Picture.pixel(0, 0); }
    bool HasBackup() const { return FileExists(Document.State().Recording.Folder() + "StartSlide_old.bmp"); }

    TProjectDocument Document;
};

TEST_F(ProjectDocument, AsksOnlyAboutChangesAndCancelKeepsThem) {
    EXPECT_TRUE(Leave(Cancel));
    MakeIntro(kYellow);
    EXPECT_FALSE(Leave(Cancel));
    EXPECT_TRUE(Document.Modified());
    EXPECT_TRUE(HasBackup());

    EXPECT_TRUE(Leave(Yes));
    EXPECT_EQ(SavedIntro(), kYellow);
    EXPECT_FALSE(HasBackup());
}

TEST_F(ProjectDocument, NoBringsBackTheLastSavedSlideWhateverCameSince) {
    MakeIntro(kYellow);
    MakeIntro(kCyan);
    Document.DeleteSlide(TSlideKind::Intro);
    EXPECT_TRUE(Leave(No));
    EXPECT_EQ(SavedIntro(), kIntroColor);
    EXPECT_FALSE(HasBackup());

    MakeIntro(kYellow);
    Document.Save();
    Document.SetModified();
    EXPECT_TRUE(Leave(No));
    EXPECT_EQ(SavedIntro(), kYellow);
}

TEST_F(ProjectDocument, AProjectThatStaysOpenAfterNoStillSavesWhatItShows) {
    MakeIntro(kYellow);
    EXPECT_TRUE(Leave(No));
    Document.Save();
    EXPECT_EQ(SavedIntro(), kYellow);
    EXPECT_FALSE(HasBackup());
}

TEST_F(ProjectDocument, AFailedSaveKeepsTheChangesAndTheBackup) {
    MakeIntro(kYellow);
    const QString projectFile = Document.State().XMLProjectFile;
    Document.State().XMLProjectFile = projectFile + "/no/such/folder.qdr";
    EXPECT_THROW((void)Leave(Yes), std::runtime_error);
    EXPECT_TRUE(Document.Modified());
    EXPECT_TRUE(HasBackup());

    Document.State().XMLProjectFile = projectFile;
    Document.SaveCopy(WithProjectExtension(FolderOf(projectFile) + "report.txt"));
    EXPECT_TRUE(OpenProject(FolderOf(projectFile) + "report.txt.qdr").IsOpen());
    EXPECT_TRUE(Document.Modified());
}

TEST_F(ProjectDocument, SavingNeverDeletesAFileThatTheProjectNamesAsASlide) {
    TProjectState project = Document.State();
    const QString thesis = PutFile(NewFolder() + "thesis.bmp.odt", "years of work");
    project.SecondBMP.FileName = thesis;
    Document.Take(project);
    Document.Save();
    EXPECT_EQ(FileContent(thesis), "years of work");
    EXPECT_EQ(SlideBackupName("/a.bmp/b.bmp"), "/a.bmp/b_old.bmp");
}

TEST(RecentProjects, KeepsTheTenNewestInStepAcrossRuns) {
    for (int i = 0; i <= 10; ++i)
        TRecentProjects().Add(QString("/видео/урок %1.qdr").arg(i));
    TRecentProjects().Add("/видео/урок 3.qdr");
    TRecentProjects().Remove(1);

    TRecentProjects recent;
    QStringList captions;
    for (const int i : {3, 9, 8, 7, 6, 5, 4, 2, 1})
        captions << QString("урок %1").arg(i);
    EXPECT_EQ(recent.RecentProjects(), captions);
    EXPECT_EQ(recent.PathProjects(), captions.replaceInStrings(QRegularExpression("(.+)"), "/видео/\\1.qdr"));

    while (!recent.PathProjects().isEmpty())
        recent.Remove(0);
    EXPECT_THAT(FolderEntries(UserDataPath()), testing::IsEmpty());
}

TEST(RecentProjects, ListsThatAreOutOfStepAreMendedFromThePaths) {
    PutFile(UserDataPath() + "ListProjects.txt", "b\n");
    PutFile(UserDataPath() + "ListPath.txt", "/a.qdr\n/b.qdr\n");
    EXPECT_EQ(TRecentProjects().RecentProjects(), QStringList({"a", "b"}));
}

}  // namespace
}  // namespace vidomir::test
