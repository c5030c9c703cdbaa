#include <QRandomGenerator>

#include "common/paths.h"
#include "common/store/project_file.h"
#include "common/store/temp_manager.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

const QString kDeclaration = R"(<?xml version="1.0" encoding="UTF-16"?>)";

TEST(SimploXml, ParsesLeniently) {
    const std::pair<const char*, const char*> cases[] = {
        {"<R><A>1</A></R><B>2</B>", "<R><A>1</A></R>"},
        {"junk<R> x <A>  </A></R>", "<R> x <A></A></R>"},
        {"<R><A>1</a></R>", "<R><A>1</a></R><//R><//a></A></R>"},
        {"<R>a<A></A>b<B>lost", "<R>b<A></A><B></B></R>"},
        {"<R>1 &lt; 2 &amp;</R>", "<R>1 &lt; 2 &amp;</R>"},
        {"<R>a<![cdata[<b>]]>c</R>", "<R>a&lt;b&gt;c</R>"},
        {"<R><![CDATA[x</R>", "<R>[CDATA[x</R>"},
        {"</><R>1</R>", ""},
    };
    for (const auto& [text, written] : cases) {
        TSimploXML xml;
        EXPECT_TRUE(xml.LoadFromString(kDeclaration + text));
        EXPECT_EQ(xml.AsString(), *written ? kDeclaration + written : QString());
    }
}

TEST(SimploXml, EmptyTextAndMissingFileAreErrors) {
    const QString file = NewFolder() + "a.xml";
    TSimploXML xml;
    int errors = 0;
    xml.OnXMLError = [&](TSimploXML&) { ++errors; };
    xml.CreateRoot("Корень");
    EXPECT_TRUE(xml.SaveAsFile(file));
    EXPECT_FALSE(xml.LoadFromString("") || xml.LoadFromFile(file + "x"));
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(xml.Root(), nullptr);
    ASSERT_TRUE(xml.LoadFromFile(file));
    EXPECT_EQ(xml.Root()->Name(), "Корень");
}

TEST(SimploXml, DeepNestingNeedsNoStack) {
    constexpr int kDepth = 300'000;
    TSimploXML xml;
    ASSERT_TRUE(xml.LoadFromString(QString("<a>").repeated(kDepth)));
    EXPECT_EQ(xml.AsString().size(), kDeclaration.size() + kDepth * 7);
}

TEST(ProjectFile, BytesAreCountTextAndTrailer) {
    TProjectFile store(NewFolder() + "a.qdr");
    store.OpenFile(false);
    TElementDocXML* root = store.AddElementXML("R", nullptr);
    store.WriteBoolean(root, "B", true);
    store.WriteString(root, "S", "я<");
    store.WriteDateTime(root, "D", QDateTime({2015, 3, 5}, {9, 7}));
    store.FlushXML();

    const QString text = kDeclaration + "<R><B>-1</B><S>я&lt;</S><D>5.3.2015 9:7:0</D></R>";
    const QByteArray count = QByteArray(1, static_cast<char>(text.size())) + QByteArray(3, 0);
    const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(FileContent(store.FileName()), count + units + QByteArray(8, 0));
}

TEST(ProjectFile, ReadersTakeTheFirstMatchOrTheDefault) {
    // With many children the search goes through an index.
    for (const int padding : {0, 100}) {
        TProjectFile store;
        store.XML().LoadFromString(
            "<R><A>x</A><A>y</A><a>z</a><N>-12</N><F>2,5</F><T>TRUE</T><D>5.3.2015 14:20:00</D>"
            "<Bad>5.13.2015</Bad>" +
            QString("<P></P>").repeated(padding));
        EXPECT_EQ(store.ReadString(nullptr, "a", ""), "x");
        EXPECT_EQ(store.GetElementXML("a", nullptr)->Text(), "z");
        EXPECT_EQ(store.GetElementXML("n", nullptr), nullptr);
        EXPECT_EQ(store.ReadInteger(nullptr, "N", 1), -12);
        EXPECT_EQ(store.ReadInteger(nullptr, "F", 1), 1);
        EXPECT_EQ(store.ReadDouble(nullptr, "F", 1), 2.5);
        EXPECT_TRUE(store.ReadBoolean(nullptr, "T", false) && store.ReadBoolean(nullptr, "N", false));
        const QDateTime fallback({2000, 1, 1}, {1, 0});
        EXPECT_EQ(store.ReadDateTime(nullptr, "D", fallback), QDate(2015, 3, 5).startOfDay());
        EXPECT_EQ(store.ReadDateTime(nullptr, "Bad", fallback), fallback);
        EXPECT_TRUE(store.GetRoot()->Delete(0));
        EXPECT_EQ(store.ReadString(nullptr, "a", ""), "y");
    }
}

TEST(ProjectFile, DamagedContainersHaveAnInvalidHeader) {
    const QByteArray declaration = QByteArray::fromHex("3c00 3f00 7800 6d00 6c00");
    QByteArray noise(4096, 0);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    for (const QByteArray& content : {QByteArray(), QByteArray(7, 0), QByteArray(12, 0), noise,
                                      QByteArray::fromHex("ffffff7f") + declaration + QByteArray(8, 0),
                                      QByteArray::fromHex("ffffffff") + declaration + QByteArray(8, 0),
                                      QByteArray::fromHex("05000000") + declaration + QByteArray(8, '\xFF')}) {
        TProjectFile store(PutFile(NewFolder() + "a.qdr", content));
        EXPECT_THAT([&] { store.OpenFile(true); }, ThrowsMessage<std::runtime_error>("Invalid file header"));
        EXPECT_EQ(store.FileState(), TProjectFileState::pfsClosed);
    }
}

TEST(ProjectFile, UnfinishedWriteLeavesTheOldFile) {
    const QString folder = NewFolder();
    TProjectFile store(PutFile(folder + "a.qdr", "old"));
    store.OpenFile(false);
    store.AddElementXML("R", nullptr);
    store.CloseFile();
    EXPECT_EQ(FileContent(store.FileName()), "old");
    EXPECT_THAT(FolderEntries(folder), ElementsAre("a.qdr"));
}

TEST(ProjectFile, EmbeddedFilesComeBackAsCopiesAndTouchNothingElse) {
    const QString folder = NewFolder();
    TProjectFile store(folder + "a.dat");
    store.OpenFile(false);
    TElementDocXML* root = store.AddElementXML("R", nullptr);
    store.WriteFile(root, "Own", PutFile(folder + "icon.png", "pixels"));
    store.WriteFile(root, "Shipped", ProgramPath() + "Data/x.png");
    store.WriteString(root, "Climbing", "..\\..\\secret");
    store.FlushXML();

    const QString foreign = PutFile(TempManager().TempPath() + "1.png", "foreign");
    store.OpenFile(true);
    const QString copy = store.ReadFile(nullptr, "Own", "");
    EXPECT_EQ(FileContent(copy), "pixels");
    EXPECT_EQ(store.ReadFile(nullptr, "Shipped", ""), ProgramPath() + "Data/x.png");
    EXPECT_EQ(store.ReadFile(nullptr, "Climbing", "default"), "default");
    TempManager().ClearFiles();
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ(FileContent(foreign), "foreign");
}

}  // namespace
}  // namespace vidomir::test
