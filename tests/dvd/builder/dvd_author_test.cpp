#include "dvd/authoring/dvd_author.h"

#include "dvd/authoring/dvd_menu.h"
#include "tests/fixtures/dvd_player.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

class DvdAuthor : public testing::Test {
protected:
    QString Generate(const QString& title, const std::optional<TDVDAuthorMenu>& menu = {}) const {
        TDvdAuthor author;
        author.TempPath = Folder;
        author.DvdPath = Folder + "DVD";
        if (menu)
            author.AddMenu(*menu);
        author.AddTitle({title, "if (g0 < 1 && g1 == 0) exit;"});
        author.GenerateDVD();
        return author.Errors();
    }

    QString Folder = NewFolder() + "<a> & \"b\" $(touch x) `c`; =d/";
    QString AnyFile = PutFile(Folder + "any", "content");
};

TEST_F(DvdAuthor, NamesAndCommandsReachTheToolsAsTheyAre) {
    ASSERT_EQ(Generate(WriteDvdVideo(Folder + "&1 <title>.mpg", 1)), "");
    EXPECT_THAT(TDvdPlayer(Folder + "DVD").Play().Titles, testing::ElementsAre(1));
}

TEST_F(DvdAuthor, NameThatDvdauthorWouldRunIsRefused) {
    EXPECT_EQ(Generate(PutFile(Folder + "x; true |", "content")), "Exception: LvxDvdauthorPgc.LvxCreateVob 3 = false");
}

TEST_F(DvdAuthor, EveryKindOfToolFailureIsAnError) {
    const std::pair<const char*, const char*> cases[] = {
        {"echo 'ERR: first'; echo 'Error: last' >&2; echo fine",
         "Программа \"dvdauthor\" сообщила об ошибке.\nError: last"},
        {"echo 'ERR: why' >&2; exit 1", "Программа \"dvdauthor\" завершилась с ошибкой (код 1).\nERR: why"},
        {"exit 1", "Программа \"dvdauthor\" завершилась с ошибкой (код 1)."},
        {"kill -KILL $$", "Программа \"dvdauthor\" аварийно завершилась."},
        {"echo 'INFO: no error'", ""},
    };
    for (const auto& [script, error] : cases) {
        const TToolStandIn tool("dvdauthor", script);
        EXPECT_EQ(Generate(AnyFile), error) << script;
    }
}

TEST_F(DvdAuthor, MenuThatDoesNotFitTheDiskStopsBeforeDvdauthor) {
    const TToolStandIn dvdauthor("dvdauthor", "");
    const QString picture = Folder + "black.png";
    QImage black(720, 576, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(picture));
    const TDVDAuthorMenu menu{WriteDvdVideo(Folder + "menu.mpg", 1), "/dev/full", picture, picture, picture};

    EXPECT_THAT(Generate(AnyFile, menu).toStdString(), testing::HasSubstr("\nERR"));
    EXPECT_FALSE(dvdauthor.Started());
}

TEST(DvdCommands, TitleEndsByItsActionItsMenuAndWhatFollows) {
    using enum TDVDTitleAction;
    const std::tuple<TDVDTitleAction, int, const char*, const char*> cases[] = {
        {dtaAuto, 0, "if (g0==1) jump title 2;call menu;", "call menu;"},
        {dtaAuto, -1, "jump title 2;", "exit;"},
        {dtaCallMenu, 0, "call menu;", "call menu;"},
        {dtaNextTitle, 0, "jump title 2;", "call menu;"},
    };
    for (const auto& [action, menu, first, last] : cases) {
        const TDVDTitleDynArray titles(2, {.FMenu = menu, .FActionInEnd = action});
        EXPECT_EQ(GetTitleEndCommand(titles, 0), first);
        EXPECT_EQ(GetTitleEndCommand(titles, 1), last);
    }
}

}  // namespace
}  // namespace vidomir::test
