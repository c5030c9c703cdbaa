#include <QProcess>

#include <sys/resource.h>

#include "platform/disc/dvd_tools.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/system_errors.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using namespace std::chrono_literals;

TEST(DvdTools, SilentToolIsEndedAfterItsLinesAreHandedOver) {
    const TToolStandIn tool("tool", QByteArray(R"(printf 'one\rtwo\n' >&2; printf three; )") + TToolStandIn::kHang);
    QStringList lines;
    const TToolEnd end = RunDvdTool({.Program = FindDvdTool("tool"), .SilenceLimit = 2s}, {},
                                    [&](const QString& line) { lines += line; });
    EXPECT_FALSE(end.Succeeded);
    EXPECT_EQ(end.Reason, "Программа \"tool\" долго не отвечала и была остановлена.");
    EXPECT_THAT(lines, testing::ElementsAre("one", "two", "three"));
    EXPECT_FALSE(tool.Running());
}

TEST(DvdTools, AFailureIsToldInRussianWithTheFileSizeLimitAndTheMissingProgramNamed) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nowhere");
    try {
        FindDvdTool("spumux");
        ADD_FAILURE() << "found";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(),
                    testing::AllOf(testing::HasSubstr("\"spumux\""), testing::HasSubstr("\"dvdauthor\"")));
    }
    qputenv("PATH", path);

    const QString folder = NewFolder();
    const auto run = [&](const QByteArray& script) {
        const TToolStandIn tool("tool", script);
        return RunDvdTool({.Program = FindDvdTool("tool"), .Arguments = {folder}, .WrittenFolder = folder}, {},
                          [](const QString&) {});
    };
    EXPECT_EQ(run("exit 3").Reason, "Программа \"tool\" завершилась с ошибкой (код 3).");
    EXPECT_EQ(run("kill -KILL $$").Reason, "Программа \"tool\" аварийно завершилась.");
    EXPECT_TRUE(run("echo fine").Succeeded);

    // As `ulimit -f 64` leaves it to the tools.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const TToolEnd end = run("head -c 200000 /dev/zero > \"$1/VTS_01_1.VOB\"; echo 'ERR: writing data'; exit 1");
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(end.Succeeded);
    EXPECT_EQ(end.Reason, SystemErrorText(EFBIG) + " Размер файла ограничен 64 КБ.");
}

// A process that has ended and waits only to be reaped counts as gone.
bool Gone(const QString& id) {
    const std::optional<QByteArray> status = ReadWholeFile("/proc/" + id + "/stat");
    return !status || status->mid(status->lastIndexOf(')') + 2, 1) == "Z";
}

TEST(DvdTools, AToolEndsWithTheProgramThatStartedItEvenWhenThatIsKilled) {
    const TToolStandIn tool("dvdauthor", TToolStandIn::kHang);
    QProcess host;
    host.start(ProgramFolder() + "tool_host", {"dvdauthor"});
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return tool.Running(); }));
    const QString id = tool.Id();
    host.kill();
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_TRUE(WaitUntil([&] { return Gone(id); }, 20s)) << "the tool outlived its killed host";
}

TEST(Drives, BurnsOnlyOntoABlankDisc) {
    const QString folder = NewFolder();
    QByteArray content(64 * 2048, 'x');
    content.replace(16 * 2048 + 1, 5, "CD001");
    const QString image = PutFile(folder + "image.iso", content);
    const TDiscDrive drive = PseudoDrive(folder + "disc");

    const TDriveState state = InspectDrive(drive);
    EXPECT_TRUE(state.Blank);
    EXPECT_EQ(state.Medium, TMedium::Dvd);
    BurnImage(drive, image, {}, [](int) {});
    EXPECT_TRUE(FileContent(folder + "disc") == content);

    EXPECT_FALSE(InspectDrive(drive).Blank);
    EXPECT_THROW(BurnImage(drive, PutFile(folder + "other.iso", QByteArray(4096, 'y')), {}, [](int) {}),
                 std::runtime_error);
    EXPECT_TRUE(FileContent(folder + "disc") == content);
}

TEST(Drives, FailuresAreReported) {
    const QString image = PutFile(NewFolder() + "image.iso", QByteArray(64 * 2048, 'x'));
    EXPECT_EQ(InspectDrive({"Gone", "/dev/no-such-drive"}), TDriveState());
    EXPECT_THAT([&] { BurnImage(PseudoDrive("/dev/full"), image, {}, [](int) {}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("No space")));
    EXPECT_THROW(BurnImage(PseudoDrive(NewFolder() + "disc"), image + ".missing", {}, [](int) {}), std::runtime_error);
}

}  // namespace
}  // namespace vidomir::test
