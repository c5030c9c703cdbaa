#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QUrl>
#include <atomic>
#include <numeric>

#include "common/app_data_manager.h"
#include "common/bitmaps.h"
#include "common/crc32.h"
#include "common/job.h"
#include "common/os_info.h"
#include "common/paths.h"
#include "common/shell.h"
#include "common/texts.h"
#include "common/work_files.h"
#include "platform/system/errors.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

TEST(Texts, Sizes) {
    const std::pair<const char*, QSize> cases[] = {
        {"640x480", {640, 480}}, {"640X480", {640, 480}},  {"640*480", {640, 480}}, {"640х480", {640, 480}},
        {"640Х480", {640, 480}}, {"720", {720, 0}},        {"x480", {0, 480}},      {"640 x 480", {0, 480}},
        {"abc", {0, 0}},         {"99999999999x1", {0, 1}}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(ParseSizeText(text), size) << text;
}

TEST(Texts, FileSizesInRussianUnits) {
    const std::pair<qint64, QString> cases[] = {{0, "0 байт"},     {1, "1 байт"},        {3, "3 байта"},
                                                {12, "12 байт"},   {23, "23 байта"},     {1023, "1023 байта"},
                                                {1865, "1.82 КБ"}, {5 << 20, "5.00 МБ"}, {3LL << 40, "3.00 ТБ"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DataSizeText(bytes), QString(text).replace('.', QLocale().decimalPoint())) << bytes;
}

TEST(Texts, TimesNumbersAndChecksums) {
    for (const auto& [seconds, text] :
         {std::pair{0, "00:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {360061, "100:01:01"}})
        EXPECT_EQ(SecondsToTimeText(seconds), text);
    EXPECT_EQ(StrToFloatAnySep("1,5") + StrToFloatAnySep("1.25") + StrToFloatAnySep("inf"), 2.75);
    EXPECT_EQ(StringCrc32("abc"), 0xAD957AB0);
    const QString secret = "пароль 🙂";
    EXPECT_NE(XorScramble(secret), secret);
    EXPECT_EQ(XorScramble(QString::fromUtf8(XorScramble(secret).toUtf8())), secret);
}

TEST(Paths, NamesAndVariables) {
    EXPECT_EQ(ExtractFileNameNoExt("C:\\v.d\\a.b.mp4"), "a.b");
    EXPECT_EQ(ExtractFileNameNoExt("/v.d/clip"), "clip");
    qputenv("LONG", QByteArray(1000, 'x'));
    EXPECT_EQ(ExpandEnvPath("5% of %LONG%/%unknown%"), "5% of " + QString(1000, 'x') + "/%unknown%");
    EXPECT_EQ(ExpandEnvPath("%AppData%/Ostrel Software/Vidomir/"), UserDataPath());
}

TEST(Bitmaps, FitAndResize) {
    EXPECT_EQ(FitRectF({0, 0, 100, 100}, {200, 100}), QRectF(0, 25, 100, 50));
    EXPECT_EQ(FitRectF({0, 0, 100, 100}, {200, 100}, TAlignment::Start), QRectF(0, 0, 100, 50));
    EXPECT_EQ(FitRectAligned({10, 0, 100, 100}, {1, 3}, TAlignment::Center, TAlignment::End), QRect(77, 0, 33, 100));
    EXPECT_EQ(FitRectAligned({0, 0, 100, 100}, {0, 3}), QRect(0, 0, 100, 100));

    TBitmap32 bitmap(200, 100, 0xFF102030);
    EXPECT_TRUE(ResizeBitmap32(bitmap, 50, 50, true));
    EXPECT_EQ(bitmap.Size(), QSize(50, 25));
    EXPECT_EQ(LoadPictureToBitmap32(&bitmap, PutFile(NewFolder() + "a.png", "\x89PNG\r\n")),
              "Invalid image format for LoadPictureToBitmap32");
    EXPECT_EQ(bitmap.Pixel(49, 24), 0xFF102030);
}

TEST(OsInfo, DescribesWindowsVersions) {
    using enum TWindowsVersion::TArchitecture;
    const std::pair<TWindowsVersion, const char*> cases[] = {
        {{.Major = 6, .Minor = 1, .ProductType = 1, .Wow64 = true}, "Windows 7|Ultimate Edition|64-bit"},
        {{.Major = 6, .Minor = 2, .ProductType = 48}, "||32-bit"},
        {{.Major = 5, .Minor = 1, .SuiteMask = 0x200}, "Windows XP |Home Edition|32-bit"},
        {{.Major = 5, .Minor = 2, .Workstation = false, .Architecture = X64},
         "Windows Server 2003,|Standard x64 Edition|64-bit"},
        {{.Major = 4}, "||"}};
    for (const auto& [version, text] : cases) {
        const TOSInfo info = GetOSInfo(version);
        EXPECT_EQ(info.Product + '|' + info.Edition + '|' + info.Bits, text);
    }
}

TEST(AppDataManager, MirroringRemembersWhatTheUserDeleted) {
    const QString shipped = NewFolder();
    for (const char* name : {"a", "b", "sub/c"})
        PutFile(shipped + name, "shipped");
    const QString mirror = UserDataPath() + "M/";
    PutFile(mirror + "b", "own");
    {
        TAppDataManager manager;
        manager.AddPath("M/", shipped, true);
        EXPECT_TRUE(manager.DeleteAppFile(mirror + "a"));
    }
    const TAppDataManager manager;
    manager.AddPath("M/", shipped, true);
    EXPECT_THAT(FolderEntries(mirror), ElementsAre("b", "sub"));
    EXPECT_EQ(FileContent(mirror + "b") + FileContent(mirror + "sub/c"), "ownshipped");
    EXPECT_EQ(manager.GetCountElements("M/", shipped, true), 4);
}

TEST(Shell, EndsOtherProcessesByNameButNeverItself) {
    const QString name = QString("STAND-IN-%1.EXE").arg(QCoreApplication::applicationPid());
    const QString program = NewFolder() + name;
    ASSERT_TRUE(QFile::copy("/bin/cat", program));
    QProcess standIn;
    standIn.start(program, {});
    ASSERT_TRUE(WaitUntil([&] { return IsRunning(name.chopped(3).toLower()); }));
    EXPECT_TRUE(KillProcessByName(name.toLower()));
    EXPECT_TRUE(standIn.waitForFinished());
    EXPECT_FALSE(IsRunning(name));
    EXPECT_FALSE(IsRunning(NameOf(QCoreApplication::applicationFilePath())));
}

TEST(Shell, OpensOnlyWebAddressesAndExistingFilesAndHearsTheOpenerFail) {
    const QString file = PutFile(NewFolder() + "a; $(b) #.txt", "");
    QStringList failed;
    const auto open = [&failed](const QString& what) { ShellOpen(what, [&failed, what] { failed << what; }); };
    for (const QString& what :
         {file, QString("https://vidomir.example/a?b=c"), QString("ssh://host"), QString("-h"), file + "-missing"})
        open(what);
    EXPECT_THAT(OpenedUrls(2),
                testing::UnorderedElementsAre(QUrl::fromLocalFile(file), QUrl("https://vidomir.example/a?b=c")));
    // What no opener may be given fails at once.
    ASSERT_TRUE(WaitUntil([&] { return failed.size() == 3; }));
    EXPECT_THAT(failed, ElementsAre("ssh://host", "-h", file + "-missing"));

    SetOpenerFails(true);
    open("https://vidomir.example/");
    ShowFileInExplorer(file, [&failed] { failed << "folder"; });
    EXPECT_TRUE(WaitUntil([&] { return failed.size() == 5; }));
    EXPECT_THAT(failed.mid(3), testing::UnorderedElementsAre("https://vidomir.example/", "folder"));
    SetOpenerFails(false);
}

TEST(WorkFiles, NeverTouchWhatWasThere) {
    const QString folder = NewFolder();
    const QString own = PutFile(folder + "AudioFile.mp3", "the user's");
    {
        TWorkFiles files;
        // One way to a free name, for every work file, as the mix-down's own.
        EXPECT_EQ(files.Claim(own), folder + "AudioFile_0.mp3");
        EXPECT_EQ(files.Claim(own), folder + "AudioFile_1.mp3");
        EXPECT_EQ(files.Claim(folder + "Free.mp3"), folder + "Free.mp3");
        // Nor through a link, dangling or not.
        QFile::link(folder + "gone.mp3", folder + "Link.mp3");
        EXPECT_EQ(files.Claim(folder + "Link.mp3"), folder + "Link_0.mp3");
        files.Remove(folder + "Link.mp3");
        EXPECT_THROW(files.Claim(folder + "missing/a.mp3"), std::runtime_error);
        files.Remove(own);
    }
    EXPECT_THAT(FolderEntries(folder), ElementsAre("AudioFile.mp3", "Link.mp3"));
    EXPECT_EQ(FileContent(own), "the user's");
}

TEST(Job, EndsOnceAsDoneFailedOrCancelled) {
    TJob job;
    std::vector<TJobResult> results;
    QObject::connect(&job, &TJob::Finished, [&](const TJobResult& result) { results.push_back(result); });
    const auto run = [&](const TJob::TWork& work, bool cancel) {
        ASSERT_TRUE(job.Start(work));
        EXPECT_FALSE(job.Start(work));
        if (cancel)
            job.Cancel();
        ASSERT_TRUE(WaitUntil([&] { return !job.Running(); }));
    };
    run([](const std::stop_token&) { return TJobEnd::Done; }, false);
    run([](const std::stop_token&) -> TJobEnd { Fail("Сбой"); }, false);
    run(
        [](const std::stop_token& stop) -> TJobEnd {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            std::condition_variable_any().wait(lock, stop, [] { return false; });
            Fail("interrupted");
        },
        true);
    using testing::FieldsAre;
    EXPECT_THAT(results, ElementsAre(FieldsAre(TJobEnd::Done, ""), FieldsAre(TJobEnd::Failed, "Сбой"),
                                     FieldsAre(TJobEnd::Cancelled, "")));
}

TEST(Job, PostedCallsComeInTheirOrderBeforeFinishedAndNeverAfterDestruction) {
    std::vector<int> heard;
    {
        TJob job;
        QObject::connect(&job, &TJob::Progress, [&](int percent) { heard.push_back(percent); });
        QObject::connect(&job, &TJob::Finished, [&] { heard.push_back(-1); });
        ASSERT_TRUE(job.Start([&](const std::stop_token&) {
            for (int i = 0; i < 40; ++i) {
                if (i % 2 == 0)
                    job.Post([&heard, i] { heard.push_back(i); });
                else
                    job.ReportProgress(i);
            }
            return TJobEnd::Done;
        }));
        ASSERT_TRUE(WaitUntil([&] { return !job.Running(); }));
    }
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    expected.push_back(-1);
    EXPECT_EQ(heard, expected);

    std::atomic<bool> posted = false;
    bool called = false;
    {
        TJob job;
        ASSERT_TRUE(job.Start([&](const std::stop_token&) {
            job.Post([&] { called = true; });
            posted = true;
            return TJobEnd::Done;
        }));
        while (!posted)
            std::this_thread::yield();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vidomir::test
