#include "platform/system/made_folders.h"

#include <QDir>

#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

const TMadeEntries kEntries{{"work", {"clip*.mpg", "VIDEO_TS"}}};

QStringList Ledgers() {
    return QDir(StateFolder() + "made").entryList(QDir::Files | QDir::Hidden);
}

// What a killed job leaves: its ledger, which is not among those before, without the lock that its job held.
void LeaveAsKilled(const QStringList& before) {
    for (const QString& name : Ledgers()) {
        if (!before.contains(name))
            QFile::copy(StateFolder() + "made/" + name,
                        StateFolder() + "made/" + QString(name).replace(14, 6, "dead00"));
    }
}

TEST(MadeFolders, AJobRemovesOnlyWhatItMadeAndANewOneWhatAKilledOneLeftButNeverARunningOnes) {
    const QString folder = NewFolder();
    PutFile(folder + "taken/notes.txt", "the user's");
    const QString users = PutFile(folder + "work/notes.txt", "the user's");
    QDir().mkpath(folder + "work/VIDEO_TS");
    {
        TMadeFolders made;
        EXPECT_FALSE(made.Create(folder + "taken", "work"));
        ASSERT_TRUE(made.Create(folder + "mine", "work"));
        PutFile(folder + "mine/clip1.mpg", "ours");
        PutFile(folder + "mine/VIDEO_TS/VTS_01_1.VOB", "ours");
        PutFile(folder + "mine/notes.txt", "the user's, made meanwhile");
        ASSERT_TRUE(made.Create(folder + "gone", "work"));
        PutFile(folder + "gone/clip2.mpg", "ours");
        made.Remove(folder + "mine", kEntries);
        made.Remove(folder + "work", kEntries);
        made.Remove(folder + "gone", kEntries);
    }
    EXPECT_THAT(FolderEntries(folder + "mine"), ElementsAre("notes.txt"));
    EXPECT_FALSE(FolderExists(folder + "gone"));
    EXPECT_EQ(FileContent(users), "the user's");
    EXPECT_THAT(FolderEntries(folder + "work"), ElementsAre("VIDEO_TS", "notes.txt"));
    EXPECT_TRUE(Ledgers().isEmpty());

    auto running = std::make_unique<TMadeFolders>();
    ASSERT_TRUE(running->Create(folder + "running", "work"));
    PutFile(folder + "running/clip1.mpg", "ours");
    {
        const QStringList before = Ledgers();
        TMadeFolders killed;
        ASSERT_TRUE(killed.Create(folder + "killed", "work"));
        PutFile(folder + "killed/clip1.mpg", "ours");
        LeaveAsKilled(before);
    }
    RemoveMadeLeftovers(kEntries);
    EXPECT_FALSE(FolderExists(folder + "killed"));
    EXPECT_THAT(FolderEntries(folder + "running"), ElementsAre("clip1.mpg"));
    running.reset();
    EXPECT_TRUE(Ledgers().isEmpty());
}

}  // namespace
}  // namespace vidomir::test
