#include "graphics/storage/file_utils.h"
#include "graphics/storage/find_file.h"
#include "graphics/storage/manager_folder.h"
#include "graphics/storage/packed.h"
#include "platform/system/files.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;
using testing::ElementsAre;

class Folders : public testing::Test {
protected:
    Folders() {
        Manager.FolderBase() = QStringList{Base};
        Manager.FolderTemp() = QStringList{Temp};
    }
    ~Folders() override { Manager = {}; }

    const QString Root = NewFolder();
    const QString Base = Root + "base/";
    const QString Temp = Root + "temp/";
    TLvxManagerFolder& Manager = ManagerFolder();
};

TEST_F(Folders, NamesResolveInTheFirstFolderThatHasTheFile) {
    EXPECT_EQ(Manager.PathCollapse("x\\p.png", kAllFolderLists), "x/p.png");
    EXPECT_EQ(Manager.PathCollapse("x\\p.png", kAllFolderLists | fmffOverride), Temp + "x/p.png");
    PutFile(Base + "x/p.png", "");
    EXPECT_EQ(Manager.PathCollapse("C:\\x\\p.png", kAllFolderLists), Base + "x/p.png");
    Manager.Synchronization("x\\p.png", fmffBase, fmffTemp);
    EXPECT_EQ(Manager.PathCollapse("x/p.png", kAllFolderLists), Temp + "x/p.png");
    EXPECT_EQ(Manager.PathCollapse("x\\", fmffBase), Base + "x/");
    EXPECT_EQ(Manager.FindFile("other\\p.png", fmffBase), Base + "x/p.png");

    const QString outside = PutFile(Root + "own.png", "");
    EXPECT_EQ(Manager.PathCollapse(Manager.PathExpand(outside, kAllFolderLists), kAllFolderLists), outside);
    EXPECT_THAT(Manager.EnumExpand({Temp + "x/p.png", Base + "a", Base + "x/p.png"}, kAllFolderLists),
                ElementsAre("a", "x\\p.png"));
}

TEST_F(Folders, OnlyFilesThatDoNotShipArePackedAndEachOnce) {
    const auto pack = Create<TLvxPacked>();
    EXPECT_EQ(StoreFileName(Base + "x/p.png", pack.get()), "x\\p.png");
    EXPECT_EQ(StoreFileName(Temp + "t.png", pack.get()), "t.png");
    EXPECT_EQ(StoreFileName("abc.jpg", pack.get()), "AD957AB0.jpg");
    EXPECT_EQ(StoreFileName("abc.jpg", pack.get()), "AD957AB0.jpg");
    EXPECT_EQ(pack->Count(), 2);
    EXPECT_TRUE(pack->FindBlockFile(Temp + "t.png", "t.png"));
}

TEST_F(Folders, SearchesFollowMaskAttributesAndDepth) {
    for (const char* name : {"10.TXT", "2.txt", ".hidden.txt", "plain", "a/b/deep.txt"})
        PutFile(Base + name, "");
    QFile::link(Base, Base + "a/ring");
    EXPECT_THAT((TLvxFindFile{Base, "*.txt", ffaArchive, true}.SearchForFiles()),
                ElementsAre(Base + "2.txt", Base + "10.TXT", Base + "a/b/deep.txt"));
    EXPECT_EQ(TLvxFindFile{Base}.SearchForFiles().size(), 5);
    EXPECT_THAT(Manager.EnumPath("", fmffBase | fmffRootFolder | fmffSubFolder), ElementsAre(Base, Base + "a/"));
    EXPECT_THAT(Manager.EnumPath("", fmffBase | fmffSubFolder | fmffRecursive),
                ElementsAre(Base + "a/", Base + "a/b/", Base + "a/ring/"));
}

TEST_F(Folders, DeletingNeverFollowsALink) {
    const QString precious = PutFile(Base + "precious", "x");
    PutFile(Temp + "sub/.hidden", "");
    QFile::link(Base, Temp + "sub/link");
    QFile::link(Root + "nowhere", Temp + "dangling");
    QFile::link(Base, Root + "rootlink");
    Manager.FolderTemp() << Root + "rootlink/" << Root + "missing/";
    EXPECT_EQ(Manager.Cleaner(fmffTemp), fmffTemp);
    EXPECT_THAT(FolderEntries(Root), ElementsAre("base"));
    EXPECT_TRUE(FileExists(precious));

    // Nor does an empty name stand for the current folder or for the root.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Base));
    EXPECT_TRUE(DeleteFolder("", true, true, true));
    QDir::setCurrent(current);
    EXPECT_TRUE(FileExists(precious));
}

TEST_F(Folders, CreatingAnswersFalseForWhatExistsAndUniqueNamesCountUp) {
    EXPECT_TRUE(CreateFolderPath(UniqueFolderName(Base, "X")));
    EXPECT_FALSE(CreateFolderPath(Base + "X"));
    EXPECT_TRUE(CreateFolderPath(UniqueFolderName(Base, "X")));
    EXPECT_EQ(UniqueFolderName(Base, "X"), Base + "X_1/");
    EXPECT_TRUE(CreateFileWithFolders(Temp + "a/f.bmp"));
    EXPECT_FALSE(CreateFileWithFolders(Temp + "a/f.bmp"));
    EXPECT_EQ(UniqueFileName(Temp + "a", "f", ".bmp"), Temp + "a/f_0.bmp");
}

}  // namespace
}  // namespace vidomir
