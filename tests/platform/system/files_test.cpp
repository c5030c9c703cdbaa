#include "platform/system/files.h"

#include <QSettings>
#include <csignal>

#include <sys/resource.h>

#include "platform/system/folders.h"
#include "platform/system/rounding.h"
#include "platform/system/settings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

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
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool written = TryWriteWholeFile(target, QByteArray(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileContent(target), "old");
    EXPECT_THAT(FolderEntries(folder), ElementsAre("a.txt"));
    EXPECT_THROW(WriteWholeFile(folder + "missing/a.txt", "x"), std::runtime_error);
    EXPECT_THROW(WriteWholeFile(folder, "x"), std::runtime_error);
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

TEST(Folders, PrivateOnesAreClosedAndNeverAPlantedLink) {
    const QString temp = TempFolder();
    EXPECT_FALSE(QFile::permissions(temp) & kOthers);
    EXPECT_FALSE(QFile::permissions(RuntimeFolder()) & kOthers);

    QDir(temp).removeRecursively();
    ASSERT_TRUE(QFile::link(NewFolder(), temp.chopped(1)));
    EXPECT_NE(TempFolder(), temp);
    QFile::remove(temp.chopped(1));
}

TEST(Settings, KeepTypedValuesInAnOwnerOnlyFile) {
    const TSettingsKey key = TSettingsKey().Subkey("Settings");
    EXPECT_TRUE(key.Write("Name", "Видомир, 3") && key.Write("Count", -5) && key.Write("On", true));
    EXPECT_EQ(key.ReadString("Name"), "Видомир, 3");
    EXPECT_EQ(key.ReadInteger("Count"), -5);
    EXPECT_EQ(key.ReadInteger("Name", 7), 7);
    EXPECT_TRUE(key.ReadBoolean("On"));
    EXPECT_FALSE(TSettingsKey().ValueExists("Name"));
    EXPECT_FALSE(QFile::permissions(QSettings("Ostrel Software", "Capsela").fileName()) & kOthers);
}

TEST(Rounding, HalvesGoToEvenAndNothingOverflows) {
    EXPECT_THAT((std::array{Round(0.5), Round(1.5), Round(2.5), Round(-2.5), Round(NAN), Round(1e30)}),
                ElementsAre(0, 2, 2, -2, 0, std::numeric_limits<int>::max()));
    EXPECT_EQ(Round<qint64>(-INFINITY), std::numeric_limits<qint64>::min());
}

}  // namespace
}  // namespace vidomir::test
