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

// A project may name the user's own picture, beside a file of the user's with a backup's name.
TEST_F(ProjectDocument, OnlyBackupsMadeHereAreEverRestoredOrDeleted) {
    TProjectState project = Document.State();
    const QString folder = NewFolder();
    project.FirstBMP.FileName = PutFile(folder + "holiday.bmp", "the holiday");
    project.SecondBMP.FileName = PutFile(folder + "trip.bmp", "the trip");
    const QString holidayOld = PutFile(folder + "holiday_old.bmp", "last year's holiday");
    const QString tripOld = PutFile(folder + "trip_old.bmp", "last year's trip");
    for (const TSaveAnswer answer : {No, Yes}) {
        Document.Take(project);
        Document.SetModified();
        EXPECT_TRUE(Leave(answer));
        EXPECT_EQ(FileContent(project.FirstBMP.FileName), "the holiday");
        EXPECT_EQ(FileContent(holidayOld), "last year's holiday");
        EXPECT_EQ(FileContent(tripOld), "last year's trip");
    }
    // The intro's backup is made here even so, and goes when it is given up.
    Document.Take(project);
    MakeIntro(kYellow);
    EXPECT_TRUE(HasBackup());
    EXPECT_TRUE(Leave(No));
    EXPECT_FALSE(HasBackup());
    EXPECT_EQ(FileContent(tripOld), "last year's trip");
}

// A recording folder that came out of an archive may hold anything under the slides' names.
TEST_F(ProjectDocument, SlidesAreNeverWrittenThroughALink) {
    const QString folder = Document.State().Recording.Folder();
    const QString notes = PutFile(NewFolder() + "notes.txt", "notes");
    QFile::remove(folder + "StartSlide.bmp");
    QFile::link(notes, folder + "StartSlide.bmp");
    EXPECT_THROW(MakeIntro(kYellow), std::runtime_error);
    EXPECT_EQ(FileContent(notes), "notes");

    QFile::remove(folder + "StartSlide.bmp");
    PutFile(folder + "StartSlide.bmp", "the saved intro");
    QFile::remove(folder + "StartSlide_old.bmp");
    QFile::link(notes, folder + "StartSlide_old.bmp");
    EXPECT_THROW(MakeIntro(kYellow), std::runtime_error);
    EXPECT_EQ(FileContent(notes), "notes");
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
