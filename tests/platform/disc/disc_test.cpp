#include "platform/disc/dvd_tools.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using namespace std::chrono_literals;

TEST(DvdTools, SilentToolIsEndedAfterItsLinesAreHandedOver) {
    const TToolStandIn tool("tool", QByteArray(R"(printf 'one\rtwo\n' >&2; printf three; )") + TToolStandIn::kHang);
    QStringList lines;
    EXPECT_FALSE(RunDvdTool({.Program = FindDvdTool("tool"), .SilenceLimit = 2s}, {},
                            [&](const QString& line) { lines += line; }));
    EXPECT_THAT(lines, testing::ElementsAre("one", "two", "three"));
    EXPECT_FALSE(tool.Running());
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
