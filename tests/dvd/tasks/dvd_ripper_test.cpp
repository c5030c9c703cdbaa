#include "dvd/tasks/dvd_ripper.h"

#include <QRegularExpression>

#include "common/messages.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three titles in two title sets, with three chapters, one and two.
QString AuthorDvd() {
    const QString folder = NewFolder();
    WriteDvdVideo(folder + "long.mpg", 4.4);
    WriteDvdVideo(folder + "short.mpg", 1);
    PutFile(folder + "job.xml", R"(<dvdauthor dest="DVD"><vmgm/>
        <titleset><titles><pgc><vob file="long.mpg" chapters="0,1,3"/></pgc><pgc><vob file="short.mpg"/></pgc></titles></titleset>
        <titleset><titles><pgc><vob file="short.mpg"/><vob file="long.mpg"/></pgc></titles></titleset></dvdauthor>)");
    RunTool("env", {"-C", folder, "VIDEO_FORMAT=PAL", "dvdauthor", "-x", "job.xml"});
    return folder + "DVD";
}

TEST(DvdRipper, TitlesAgreeWithLsdvd) {
    const QString folder = AuthorDvd();
    TDVDRipper ripper;
    ASSERT_EQ(ripper.OpenDVDFolder(folder), "");

    const QString listing = RunTool("lsdvd", {"-a", folder});
    const QRegularExpression entry(R"(Length: 00:00:([\d.]+) Chapters: (\d+),.*\n.*Stream id: 0x(\w+))");
    std::vector<int> chapters;
    for (const QRegularExpressionMatch& expected : entry.globalMatch(listing)) {
        const TDVDItem& item = ripper.DVDItems().at(chapters.size());
        EXPECT_NEAR(item.Title.DurationSeconds, expected.captured(1).toDouble(), 0.001);
        EXPECT_EQ(item.Title.ChapterCount, expected.captured(2).toInt());
        EXPECT_EQ(item.Param.AudioID, expected.captured(3).toInt(nullptr, 16));
        chapters.push_back(item.Title.ChapterCount);
    }
    EXPECT_THAT(chapters, ElementsAre(3, 1, 2)) << listing;
    EXPECT_EQ(ripper.DVDItems().size(), 3u);
}

TEST(DvdRipper, NamesPickedTitlesAndChaptersAndKeepsTheirPreviews) {
    const QString folder = AuthorDvd();
    TDVDRipper ripper;
    ASSERT_EQ(ripper.OpenDVDFolder(folder), "");
    ripper.Item(0).Enabled = true;
    ripper.Item(0).EncodingChapters = {true, false, true};
    ripper.Item(2).EncodingChapters[1] = true;

    QStringList names;
    TDVDItems items;
    ripper.GetFileNames(names, items);
    const auto name = [&](const QString& part) {
        return "opendvd:" + folder + "|" + part + ",AudioID=128,SubtitleID=0,AudioChannels=2,Deinterlace=-1";
    };
    EXPECT_THAT(names,
                ElementsAre(name("Title=1,FromChapter=1,ToChapter=3"), name("Title=1,FromChapter=1,ToChapter=1"),
                            name("Title=1,FromChapter=3,ToChapter=3"), name("Title=3,FromChapter=2,ToChapter=2")));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].Param.Title, 2);
    EXPECT_EQ(ripper.GetDVDParams(3, -1), "");

    QImage picture(320, 160, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ripper.SetBlankChapter(picture);
    ripper.SetPreview(picture, 0, 1);
    ripper.SetPreview(picture, 0, 3);
    EXPECT_EQ(ripper.GetPreview(0, 1).size(), QSize(80, 40));
    EXPECT_EQ(ripper.GetPreview(0, 2), picture);
    EXPECT_TRUE(ripper.GetPreview(0, 3).isNull());
}

TEST(DvdRipper, FilmsAreLongerThanTenMinutes) {
    const TDVDItems items = MakeDVDItems({{{600}}, {{600.5}}, std::nullopt, {{7200}}, {{5}}});
    std::vector<std::pair<int, int>> numbers;
    for (const TDVDItem& item : items) {
        numbers.emplace_back(item.FilmIndex, item.BonusIndex);
        EXPECT_EQ(item.Enabled, item.FilmIndex >= 0);
    }
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}}));
}

TEST(DvdRipper, FailureIsToldAndLeavesNoTitles) {
    const QString folder = AuthorDvd();
    const auto damage = [&](const QString& name) {
        for (const char* extension : {".IFO", ".BUP"})
            PutFile(folder + "/VIDEO_TS/" + name + extension,
                    FileContent(folder + "/VIDEO_TS/" + name + extension).left(700));
    };
    TDVDRipper ripper;
    damage("VTS_01_0");
    ASSERT_EQ(ripper.OpenDVDFolder(folder), "");
    EXPECT_EQ(ripper.Item(0).Title.ChapterCount, 0);
    EXPECT_EQ(ripper.Item(2).Title.ChapterCount, 2);

    damage("VTS_02_0");
    EXPECT_EQ(ripper.OpenDVDFolder(folder), messages::kNoDvdTitles);
    EXPECT_THAT(ripper.DVDItems(), IsEmpty());
    damage("VIDEO_TS");
    for (const QString& bad : {folder, NewFolder(), folder + "/missing", QString()})
        EXPECT_EQ(ripper.OpenDVDFolder(bad), messages::kNoDvdInFolder) << bad;
}

}  // namespace
}  // namespace vidomir::test
