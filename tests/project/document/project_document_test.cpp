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
    // As the editor leaves a project once it has made its intro.
    ProjectDocument() {
        TProjectState project = MakeProject({.IntroSec = 2});
        const QString own = OwnSlideFileName(project, TSlideKind::Intro);
        QFile::rename(project.FirstBMP.FileName, own);
        project.FirstBMP.FileName = own;
        SaveToFile(project, project.XMLProjectFile);
        Document.Take(project);
        FOwnIntro = own;
    }

    void MakeIntro(QRgb color) { Document.SetSlide(TSlideKind::Intro, TBitmap32(64, 48, color).Image()); }
    bool Leave(TSaveAnswer answer) {
        return Document.CheckSaveFile([answer](const QString&) { return answer; });
    }
    QRgb SavedIntro() const { return OpenProject(Document.State().XMLProjectFile).FirstBMP.Picture.pixel(0, 0); }
    const QString& OwnIntro() const { return FOwnIntro; }
    bool HasBackup() const { return FileExists(SlideBackupName(OwnIntro())); }

    TProjectDocument Document;
    QString FOwnIntro;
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
TEST_F(ProjectDocument, SlidesAreNeverReadNorWrittenThroughALink) {
    const QString secret = PutFile(NewFolder() + "secret.key", "the key");
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(OwnIntro());
    QFile::link(secret, OwnIntro());
    EXPECT_THROW(MakeIntro(kYellow), std::runtime_error);
    EXPECT_EQ(FileContent(secret), "the key");
    EXPECT_FALSE(QFileInfo::exists(SlideBackupName(OwnIntro())));

    QFile::remove(OwnIntro());
    PutFile(OwnIntro(), "the saved intro");
    QFile::link(secret, SlideBackupName(OwnIntro()));
    EXPECT_THROW(MakeIntro(kYellow), std::runtime_error);
    EXPECT_EQ(FileContent(secret), "the key");

    // A backup is no more open to others than the slide.
    QFile::remove(SlideBackupName(OwnIntro()));
    QFile::setPermissions(OwnIntro(), QFile::ReadOwner | QFile::WriteOwner);
    MakeIntro(kYellow);
    EXPECT_EQ(FileContent(SlideBackupName(OwnIntro())), "the saved intro");
    EXPECT_EQ(QFile::permissions(SlideBackupName(OwnIntro())),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Both name "StartSlide.bmp", as projects of earlier versions did.
TEST_F(ProjectDocument, ANewIntroAndItsSaveLeaveAnotherProjectOfTheFolderAsItWas) {
    const QString folder = Document.State().Recording.Folder();
    const TProjectState other = MakeProject({.IntroSec = 2, .Name = "Другой", .Folder = folder});
    TProjectState mine = MakeProject({.IntroSec = 2, .Name = "Мой", .Folder = folder});
    ASSERT_EQ(mine.FirstBMP.FileName, other.FirstBMP.FileName);
    Document.Take(mine);
    MakeIntro(kYellow);
    Document.Save();
    MakeIntro(kCyan);
    EXPECT_TRUE(Leave(Yes));

    EXPECT_EQ(OpenProject(other.XMLProjectFile).FirstBMP.Picture.pixel(0, 0), kIntroColor);
    EXPECT_EQ(SavedIntro(), kCyan);
}

TEST_F(ProjectDocument, ACopySavedBeforeTheChangesAreGivenUpKeepsWhatItWasSavedWith) {
    const QString copy = FolderOf(Document.State().XMLProjectFile) + "Копия.qdr";
    MakeIntro(kYellow);
    Document.SaveCopy(copy);
    EXPECT_TRUE(Leave(No));
    EXPECT_EQ(OpenProject(copy).FirstBMP.Picture.pixel(0, 0), kYellow);
    EXPECT_EQ(SavedIntro(), kIntroColor);

    // And the other way round: the copy of a saved project does not follow its later changes.
    Document.Take(OpenProject(Document.State().XMLProjectFile));
    Document.SaveCopy(copy);
    MakeIntro(kCyan);
    EXPECT_TRUE(Leave(Yes));
    EXPECT_EQ(OpenProject(copy).FirstBMP.Picture.pixel(0, 0), kIntroColor);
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

// A name may hold line breaks; the list holds only the projects that were opened, whatever their names.
TEST(RecentProjects, ANameWithLineBreaksStaysOneEntry) {
    const QString crafted = "/видео/урок\n/home/user/other.qdr\r\nуровень 100%0A.qdr";
    TRecentProjects().Add("/a.qdr");
    TRecentProjects().Add(crafted);
    TRecentProjects recent;
    EXPECT_EQ(recent.PathProjects(), QStringList({crafted, "/a.qdr"}));
    EXPECT_EQ(recent.RecentProjects(), QStringList({ExtractFileNameNoExt(crafted), "a"}));

    // As earlier versions wrote them.
    PutFile(UserDataPath() + "ListProjects.txt", "100%\n");
    PutFile(UserDataPath() + "ListPath.txt", "/100%.qdr\n");
    EXPECT_EQ(TRecentProjects().PathProjects(), QStringList("/100%.qdr"));
}

TEST(RecentProjects, ListsThatAreOutOfStepAreMendedFromThePaths) {
    PutFile(UserDataPath() + "ListProjects.txt", "b\n");
    PutFile(UserDataPath() + "ListPath.txt", "/a.qdr\n/b.qdr\n");
    EXPECT_EQ(TRecentProjects().RecentProjects(), QStringList({"a", "b"}));
}

}  // namespace
}  // namespace vidomir::test
