#include "graphics/storage/packed.h"

#include <QDir>
#include <QtEndian>

#include "graphics/storage/crc_stream.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

QByteArray Word(qsizetype value) {
    const quint32 word = qToLittleEndian(static_cast<quint32>(value));
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

QByteArray FileBlock(const QString& name, const QByteArray& data, qsizetype claimedSize = -1) {
    const QByteArray units(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return Word(0x80000001) + Word(0) + Word(0) + Word(name.size()) + units +
           Word(claimedSize < 0 ? data.size() : claimedSize) + data;
}

QByteArray Container(const QByteArray& blocks) {
    return Word(0x10000) + Word(12 + blocks.size()) + Word(~Crc32Buffer(kCrc32Start, blocks.data(), blocks.size())) +
           blocks;
}

class Packed : public testing::Test {
protected:
    bool UnPack(const QByteArray& content) { return Create<TLvxPacked>()->UnPack(PutFile(File, content), Out); }

    const QString Folder = NewFolder();
    const QString File = Folder + "t.zemt";
    const QString Out = Folder + "out/";
    TLvxPtr<TLvxPacked> Pack = Create<TLvxPacked>();
};

TEST_F(Packed, WritesTheExactLayoutOverALongerFile) {
    PutFile(File, QByteArray(500, 'x'));
    ASSERT_TRUE(Pack->Pack(File));
    EXPECT_EQ(FileContent(File).toHex(), "000001000c00000000000000");

    Pack->AddFile(PutFile(Folder + "source", "abc"), "a.txt");
    ASSERT_TRUE(Pack->Pack(File));
    EXPECT_EQ(
        FileContent(File),
        Container(QByteArray::fromHex("01000080 18000000 19000000 05000000 61002e00740078007400 03000000 616263")));
    EXPECT_EQ(Pack->FileSize(), 45U);
}

TEST_F(Packed, RoundTripsLargeMissingAndNestedFiles) {
    const QByteArray large = QByteArray("0123456789").repeated(20000);
    Pack->AddFile(PutFile(Folder + "large", large), "папка\\big.bin");
    CreateItem<TLvxPackedBlock>(*Pack);
    Pack->AddFile(Folder + "missing", "empty");
    ASSERT_TRUE(Pack->Pack(Folder + "new/folder/t.zemt"));

    const auto read = Create<TLvxPacked>();
    ASSERT_TRUE(read->UnPack(Folder + "new/folder/t.zemt", Out));
    EXPECT_EQ(read->Count(), 3);
    EXPECT_THAT(FolderEntries(Out), ElementsAre("empty", "папка"));
    EXPECT_EQ(FileContent(Out + "папка/big.bin"), large);
}

TEST_F(Packed, AnUnknownBlockEndsTheListAndALaterNameWins) {
    EXPECT_TRUE(UnPack(Container(FileBlock("a", "first") + FileBlock("a", "2") + Word(7) + FileBlock("b", "x"))));
    EXPECT_THAT(FolderEntries(Out), ElementsAre("a"));
    EXPECT_EQ(FileContent(Out + "a"), "2");
}

TEST_F(Packed, ADamagedOrHostileContainerExtractsNothing) {
    const QByteArray good = FileBlock("good", "data");
    const std::pair<const char*, QByteArray> cases[] = {
        {"flipped byte", Container(good).replace("data", "dat4")},
        {"cut", Container(good).chopped(1)},
        {"no header", "abc"},
        {"climbing name", Container(good + FileBlock("..\\escaped", "x"))},
        {"absolute name", Container(good + FileBlock(Folder + "escaped", "x"))},
        {"empty name", Container(good + FileBlock("", "x"))},
        {"data beyond the end", Container(good + FileBlock("b", "x", 0xFFFFFFF0))},
        {"name beyond the end", Container(good + Word(0x80000001) + Word(0) + Word(0) + Word(0x7FFFFFFF))},
    };
    for (const auto& [fault, content] : cases) {
        EXPECT_FALSE(UnPack(content)) << fault;
        EXPECT_THAT(FolderEntries(Out), IsEmpty()) << fault;
        EXPECT_THAT(FolderEntries(Folder), ElementsAre("out", "t.zemt")) << fault;
    }
}

TEST_F(Packed, AFileThatCannotBeCreatedIsSkippedAndTheRestUnpacks) {
    QDir().mkpath(Out + "folder");
    EXPECT_TRUE(UnPack(
        Container(FileBlock("a", "1") + FileBlock("a\\b", "2") + FileBlock("folder", "3") + FileBlock("c", "4"))));
    EXPECT_THAT(FolderEntries(Out), ElementsAre("a", "c", "folder"));
    EXPECT_EQ(FileContent(Out + "a") + FileContent(Out + "c"), "14");
    EXPECT_THAT(FolderEntries(Out + "folder"), IsEmpty());
}

}  // namespace
}  // namespace vidomir
