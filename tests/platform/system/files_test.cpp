#include "platform/system/files.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/work_files.h"
#include "platform/system/errors.h"
#include "platform/system/folders.h"
#include "platform/system/leftovers.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

TEST(PendingFile, TargetChangesOnlyOnCommit) {
    const QString folder = NewFolder();
    const QString target = PutFile(folder + "a.txt", "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    {
        TPendingFile abandoned(target);
        abandoned.Write("new");
        EXPECT_EQ(FileContent(target), "old");
    }
    EXPECT_THAT(FolderEntries(folder), ElementsAre("a.txt"));

    QFile::link(target, folder + "link.txt");
    WriteWholeFile(folder + "link.txt", "new");
    EXPECT_EQ(FileContent(target), "new");
    EXPECT_FALSE(QFile::permissions(target) & kOthers);
    EXPECT_THAT(FolderEntries(folder), ElementsAre("a.txt", "link.txt"));
}

TEST(PendingFile, FailedWriteIsReportedAndLeavesTheOldFile) {
    const QString folder = NewFolder();
    const QString target = PutFile(folder + "a.txt", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{100, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const bool written = TryWriteWholeFile(target, QByteArray(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileContent(target), "old");
    EXPECT_THAT(FolderEntries(folder), ElementsAre("a.txt"));
    EXPECT_THROW(WriteWholeFile(folder + "missing/a.txt", "x"), std::runtime_error);
    EXPECT_THROW(WriteWholeFile(folder, "x"), std::runtime_error);
}

// A program of ours, started as a shell would start it: the signal at its default, which ends a process.
TEST(PendingFile, FileSizeLimitIsAWriteErrorForOurPrograms) {
    const QString folder = NewFolder();
    QProcess tool;
    tool.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
    });
    tool.start(QCoreApplication::applicationDirPath() + "/../tools/make_music", {"--silence", folder + "a.flac"});
    ASSERT_TRUE(tool.waitForFinished(-1));

    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_THAT(QString::fromUtf8(tool.readAllStandardError()).toStdString(),
                testing::HasSubstr("Файл превысил наибольший допустимый размер."));
    EXPECT_THAT(FolderEntries(folder), testing::IsEmpty());
}

TEST(PendingFile, ProgramsOwnFileIsNeverWrittenThroughALinkNorInPlaceOfOne) {
    const QString folder = NewFolder();
    const QString notes = PutFile(NewFolder() + "notes.txt", "notes");
    QFile::link(notes, folder + "Temp.dvd");
    QFile::link(folder + "gone.txt", folder + "Dangling.bmp");
    EXPECT_THROW(WriteWholeFile(folder + "Temp.dvd", "video", TFileOwner::Program), std::runtime_error);
    EXPECT_THROW(WriteWholeFile(folder + "Dangling.bmp", "picture", TFileOwner::Program), std::runtime_error);
    EXPECT_EQ(FileContent(notes), "notes");
    EXPECT_THAT(FolderEntries(folder), ElementsAre("Dangling.bmp", "Temp.dvd"));

    WriteWholeFile(folder + "Own.bmp", "one", TFileOwner::Program);
    WriteWholeFile(folder + "Own.bmp", "two", TFileOwner::Program);
    EXPECT_EQ(FileContent(folder + "Own.bmp"), "two");

    // Nor does one that it names after a moment, as a voice-over take.
    EXPECT_EQ(CreateNewFile(folder + "Temp.dvd"), EEXIST);
    EXPECT_EQ(CreateNewFile(folder + "Dangling.bmp"), EEXIST);
    EXPECT_FALSE(QFileInfo::exists(folder + "gone.txt"));
    EXPECT_EQ(CreateNewFile(folder + "take.mp3"), 0);
}

// What a job that is killed leaves: the work ends in _exit(), which skips every destructor.
template <typename TWork>
void KilledInTheMiddle(const TWork& work) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(Leftovers, OfKilledJobsGoWithTheNextOneAndNeverThoseOfARunningOne) {
    const QString folder = NewFolder();
    PutFile(folder + "MergeAudio.mp3", "the user's");
    KilledInTheMiddle([&] {
        TPendingFile project(folder + "a.qdr");
        project.Write("half");
        TWorkList work;
        work.Create(folder + "MergeAudio_0.mp3");
        work.Create(folder + "FinalMerge.mp3");
        work.Create(folder + "Replaced.mp3");
        QFile::remove(folder + "Replaced.mp3");
        PutFile(folder + "Replaced.mp3", "the user's, since");
        _exit(0);
    });
    // The ledgers of the save and of the work files lie in the user's own state folder, not in the folder.
    ASSERT_EQ(FolderEntries(folder).filter(QString(kHiddenPrefix)).size(), 1);
    ASSERT_EQ(FolderEntries(StateFolder()).size(), 2);

    const TPendingFile running(folder + "b.qdr");
    EXPECT_THAT(FolderEntries(folder),
                testing::UnorderedElementsAre(NameOf(running.Path()), "MergeAudio.mp3", "Replaced.mp3"));
    EXPECT_EQ(FileContent(folder + "Replaced.mp3"), "the user's, since");
    EXPECT_EQ(FolderEntries(StateFolder()).size(), 1);

    // A ledger whose job still runs, and its files, stay too.
    WriteWholeFile(folder + "a.qdr", "whole");
    TWorkList work;
    ASSERT_EQ(work.Create(folder + "FinalMerge.mp3"), 0);
    EXPECT_EQ(work.Create(folder + "a.qdr"), EEXIST);
    RemoveLeftovers();
    EXPECT_EQ(FolderEntries(folder).size(), 5);
    EXPECT_EQ(FolderEntries(StateFolder()).size(), 2);
}

// What a folder carries, as an archive unpacked there would, decides nothing about what a sweep removes.
TEST(Leftovers, NothingThatAFolderCarriesIsRemovedNorKeepsAProjectFromSaving) {
    const QString folder = NewFolder();
    const QString notes = PutFile(folder + "notes.txt", "notes");
    struct statx status {};
    ASSERT_EQ(statx(AT_FDCWD, QFile::encodeName(notes).constData(), 0, STATX_INO | STATX_BTIME, &status), 0);
    const qint64 born =
        status.stx_mask & STATX_BTIME ? qint64{status.stx_btime.tv_sec} * 1'000'000'000 + status.stx_btime.tv_nsec : 0;
    const QByteArray line = QByteArray::number(quint64(makedev(status.stx_dev_major, status.stx_dev_minor))) + ' ' +
                            QByteArray::number(quint64(status.stx_ino)) + ' ' + QByteArray::number(born);
    PutFile(folder + ".vidomir-work-3k5xq8", line + " notes.txt\n");
    PutFile(folder + ".vidomir-work-0123456789abcdef", line + ' ' + notes.toUtf8().toPercentEncoding() + '\n');
    PutFile(folder + ".vidomir-settings", "the user's");
    PutFile(folder + ".vidomir-0123456789abcdef.txt/x", "a folder of the user's");
    QFile::link(notes, folder + ".vidomir-fedcba9876543210.txt");

    PutFile(folder + ".vidomir-0123456789abcdef.qdr", "of the very form of a killed save's, but none of ours");

    WriteWholeFile(folder + ".vidomir-my.qdr", "a project of the user's");
    WriteWholeFile(folder + ".vidomir-my.qdr", "saved again");
    { const TWorkList work; }
    EXPECT_EQ(FileContent(notes), "notes");
    EXPECT_EQ(FileContent(folder + ".vidomir-my.qdr"), "saved again");
    EXPECT_EQ(FolderEntries(folder).size(), 8);
}

// The check runs in a child of its own, in which the folder is a disk that can only be read.
void OnAReadOnlyDisk(const std::function<void(const QString& folder)>& check) {
    const QString folder = NewFolder();
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray name = QFile::encodeName(folder);
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", name.constData(), "tmpfs", 0, nullptr) != 0)
            _exit(77);
        PutFile(folder + "a.qdr", "saved");
        if (mount("tmpfs", name.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            _exit(77);
        check(folder);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PendingFile, AReadOnlyDiskIsCalledSoAndItsWorkFilesGoToTheTempFolder) {
    OnAReadOnlyDisk([](const QString& folder) {
        try {
            WriteWholeFile(folder + "a.qdr", "changed");
            ADD_FAILURE();
        } catch (const std::exception& error) {
            EXPECT_THAT(ErrorText(error).toStdString(), testing::EndsWith("Диск доступен только для чтения."));
        }
        TWorkFiles work;
        EXPECT_EQ(work.Claim(folder + "FinalMerge.wav"), TempFolder() + "FinalMerge.wav");
        EXPECT_EQ(work.Claim(folder + "FinalMerge.wav"), TempFolder() + "FinalMerge_0.wav");
        work.RemoveAll();
        EXPECT_THAT(FolderEntries(TempFolder()).filter("FinalMerge"), testing::IsEmpty());
    });
}

// The program's own names, as those of the slides and their backups, may stand for links that a folder carries.
TEST(OwnFiles, AreReadAndCopiedOnlyWhenNoLinkAndNeverMoreOpenThanTheSource) {
    const QString folder = NewFolder();
    const QString secret = PutFile(NewFolder() + "secret.key", "the key");
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    QFile::link(secret, folder + "StartSlide.bmp");
    mkfifo(QFile::encodeName(folder + "Pipe.bmp").constData(), 0600);
    for (const char* name : {"StartSlide.bmp", "Pipe.bmp", "missing.bmp"}) {
        EXPECT_EQ(ReadOwnFile(folder + name, 100), std::nullopt) << name;
        EXPECT_FALSE(CopyOwnFile(folder + name, folder + "Copy.bmp", 100)) << name;
        EXPECT_FALSE(IsOwnFile(folder + name)) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "Copy.bmp"));

    const QString slide = PutFile(folder + "FinishSlide.bmp", "the slide");
    QFile::setPermissions(slide, QFile::ReadOwner | QFile::WriteOwner);
    PutFile(folder + "FinishSlide_old.bmp", "an older one");
    EXPECT_TRUE(CopyOwnFile(slide, folder + "FinishSlide_old.bmp", 9));
    EXPECT_EQ(FileContent(folder + "FinishSlide_old.bmp"), "the slide");
    EXPECT_FALSE(QFile::permissions(folder + "FinishSlide_old.bmp") & kOthers);
    EXPECT_EQ(ReadOwnFile(slide, 8), std::nullopt);
    EXPECT_FALSE(CopyOwnFile(slide, folder + "Copy.bmp", 8));
    EXPECT_TRUE(SameFile(folder + "StartSlide.bmp", secret));
    EXPECT_FALSE(SameFile(slide, folder + "FinishSlide_old.bmp"));
}

TEST(Paths, StoredNamesStayInsideTheirFolder) {
    EXPECT_EQ(PathInside("/base", "a\\b/../c.png"), "/base/a/c.png");
    for (const char* name : {"", ".", "..", "../x", "a/../../x", "a\\..\\..\\x", "/etc/passwd", "\\x", "C:\\x"})
        EXPECT_EQ(PathInside("/base", name), std::nullopt) << name;
}

TEST(Paths, FoldersListInNaturalOrder) {
    const QString folder = NewFolder();
    for (const char* name : {"10.zemt", "2.zemt", "b", "A", "1.zemt", "02a", "sub/x"})
        PutFile(folder + name, "");
    EXPECT_THAT(ListFiles(folder), ElementsAre("1.zemt", "2.zemt", "02a", "10.zemt", "A", "b"));
    EXPECT_THAT(ListSubfolders(folder), ElementsAre("sub"));
}

}  // namespace
}  // namespace vidomir::test
