#include "dvd/authoring/dvd_builder.h"

#include <QCoreApplication>

#include "common/messages.h"
#include "dvd/authoring/dvd_preset.h"
#include "platform/system/files.h"
#include "tests/fixtures/dvd_player.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TDVDButtonAction;
using TPhase = TDVDBuilder::TPhase;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr QRgb kMenuColor = 0xFF3060A0;
constexpr QRgb kButtonColor = 0xFFF0C020;
constexpr double kMenuToneHz = 1500;
// Its top and its bottom lie on odd rows.
constexpr QRect kButton{200, 101, 240, 80};

TDVDButton Button(const QRect& face, TDVDButtonAction action = dbaJumpTitle, int value = 1) {
    const QRect box = face.adjusted(0, 0, 1, 1);
    return {.FAction = action,
            .FLocation = face.adjusted(-4, -4, 4, 4),
            .FCorners = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()},
            .FJumpValue = value};
}

TDVDMenu Menu(std::vector<TDVDButton> buttons, QSize size = {720, 576}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kMenuColor);
    QPainter(&picture).fillRect(kButton, QColor(kButtonColor));
    TDVDMenu menu{.FDuration = 1000, .FBackgroundImage = NewFolder() + "Menu.png", .FDVDButtons = std::move(buttons)};
    EXPECT_TRUE(picture.save(menu.FBackgroundImage));
    return menu;
}

class DvdBuilder : public testing::Test {
protected:
    DvdBuilder() {
        Builder->SetBurn(false);
        Builder->SetBuildISO(true);
        Builder->SetISOFileName(Iso);
        QObject::connect(&*Builder, &TDVDBuilder::OnFinish, [this] { ++Finishes; });
    }

    void Start(const TDvdFrame& frame = {}, bool deleteInFinish = false) {
        if (Builder->CountTitles() == 0)
            Builder->AddTitle({.FMenu = Builder->GetMenu(0) ? 0 : -1});
        const TPreset preset = GetPreset(frame);
        Finishes = 0;
        EXPECT_EQ(Builder->StartDVDBuild(Path, &preset, deleteInFinish), "");
    }

    // Returns the error text.
    std::string Finish() {
        EXPECT_TRUE(WaitUntil([this] { return Finishes > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(Finishes, 1);
        return Builder->Errors().toStdString();
    }

    std::string Build(const TDvdFrame& frame = {}, bool deleteInFinish = false) {
        Start(frame, deleteInFinish);
        return Finish();
    }

    void UseDrive(const QString& discFile) {
        Builder->SetBurn(true);
        Builder->Burner().SetDevices({PseudoDrive(discFile)});
        Builder->Burner().SelectDevice(0);
    }

    void ExpectNothingChanged() const {
        EXPECT_THAT(FolderEntries(Path), IsEmpty());
        EXPECT_THAT(FolderEntries(FolderOf(Iso)), ElementsAre("film.iso"));
        EXPECT_TRUE(FileContent(Iso) == "the older image");
    }

    QString Path = NewFolder();
    QString Iso = PutFile(NewFolder() + "film.iso", "the older image");
    int Finishes = 0;
    TTitleConversion Conversion = ProjectConversion(MakeProject({.SegmentSeconds = {1}, .SingleFile = true}));
    std::optional<TDVDBuilder> Builder{std::in_place, [this](auto&&... arguments) { return Conversion(arguments...); }};
};

struct TDiscKind {
    const char* Name;
    TDvdFrame Frame;
    bool HasMenu;
    bool MenuMusic;
    bool Sound;
};

void PrintTo(const TDiscKind& kind, std::ostream* out) {
    *out << kind.Name;
}

class PlayedDisc : public DvdBuilder, public testing::WithParamInterface<TDiscKind> {
protected:
    void ExpectFormat(const TPlayed& played, const QString& video) const {
        const TDvdFrame& frame = GetParam().Frame;
        EXPECT_EQ(played.Size, frame.Size());
        EXPECT_EQ(played.Wide, !frame.Narrow);
        const TProbe probe = Probe(video);
        EXPECT_EQ(probe.Size(), frame.Size());
        EXPECT_EQ(probe.Video["display_aspect_ratio"].toString(), frame.Narrow ? "4:3" : "16:9");
        EXPECT_EQ(probe.Video["r_frame_rate"].toString(), frame.Ntsc ? "30000/1001" : "25/1");
    }

    void ExpectMenu(TDvdPlayer& player) const {
        const TPlayed played = player.Play();
        ASSERT_TRUE(played.InMenu);
        EXPECT_THAT(played.Titles, IsEmpty());
        ExpectFormat(played, played.MenuVideo);
        EXPECT_THAT(player.Buttons(), ElementsAre(QRect(196, 96, 248, 90)));
        EXPECT_EQ(player.Highlight(played, 1), kButton.adjusted(-1, -1, 1, 1));

        const QImage picture = DecodeFrames(played.MenuVideo).back();
        EXPECT_TRUE(NearColor(picture.pixel(kButton.topLeft() + QPoint(4, 4)), kButtonColor));
        EXPECT_TRUE(NearColor(picture.pixel(kButton.topLeft() - QPoint(6, 6)), kMenuColor));
        EXPECT_EQ(Probe(played.MenuVideo).Audio.isEmpty(), !GetParam().MenuMusic);
        if (GetParam().MenuMusic) {
            EXPECT_GT(DecodeSound(played.MenuVideo).Level(kMenuToneHz, 0.4, 0.6), kToneAmplitude / 2);
        }
    }
};

TEST_P(PlayedDisc, GoesFromFirstPlayThroughTheTitleAndBack) {
    const TDiscKind& kind = GetParam();
    Conversion = ProjectConversion(MakeProject({.SegmentSeconds = {1, 1}, .RecordedSound = kind.Sound}));
    if (kind.HasMenu) {
        TDVDMenu menu = Menu({Button(kButton)}, kind.Frame.Size());
        menu.FBackgroundMusic =
            kind.MenuMusic ? WriteTone(NewFolder() + "menu.wav", kMenuToneHz, 3) : messages::kNoMusic;
        Builder->AddMenu(menu);
    }
    ASSERT_EQ(Build(kind.Frame, true), "");
    EXPECT_THAT(FolderEntries(Path), IsEmpty());

    TDvdPlayer player(Iso);
    if (kind.HasMenu) {
        ASSERT_NO_FATAL_FAILURE(ExpectMenu(player));
        player.Press(1);
    }
    const TPlayed played = player.Play();
    EXPECT_THAT(played.Titles, ElementsAre(1));
    EXPECT_EQ(played.InMenu, kind.HasMenu);
    ExpectFormat(played, played.TitleVideo);
    EXPECT_NEAR(static_cast<double>(DecodeFrames(played.TitleVideo).size()), kind.Frame.Ntsc ? 60 : 50, 1);
    EXPECT_EQ(Probe(played.TitleVideo).Audio.isEmpty(), !kind.Sound);
    if (kind.Sound) {
        EXPECT_NEAR(DecodeSound(played.TitleVideo).Level(RecordedToneHz(1), 1.2, 1.8), kToneAmplitude, 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(, PlayedDisc,
                         testing::Values(TDiscKind{"PalWideMenuMusicSound", {false, false}, true, true, true},
                                         TDiscKind{"PalNarrowMenuSilent", {false, true}, true, false, false},
                                         TDiscKind{"NtscWideMenuSound", {true, false}, true, false, true},
                                         TDiscKind{"NtscNarrowMenuMusic", {true, true}, true, true, false},
                                         TDiscKind{"PalWideSilent", {false, false}, false, false, false},
                                         TDiscKind{"NtscNarrowSound", {true, true}, false, false, true}),
                         testing::PrintToStringParamName());

TEST_F(DvdBuilder, ButtonsLeadThroughSeveralMenusAndTitles) {
    TDVDButton underlined = Button(kButton, dbaPlayAll);
    underlined.FUnderline = true;
    Builder->AddMenu(Menu({Button({900, 0, 50, 50}), Button(kButton), Button({680, 540, 100, 100}, dbaJumpMenu, 2)}));
    Builder->AddMenu(Menu({underlined}));
    Builder->AddMenu(Menu({}));
    Builder->AddTitle({.FMenu = 0});
    Builder->AddTitle({.FMenu = 1});
    PutFile(Path + "DVD/mine", "stays");
    PutFile(Path + "Temp Files/mine", "stays");
    ASSERT_EQ(Build(), "");
    EXPECT_THAT(FolderEntries(Path), ElementsAre("DVD", "DVD_0", "Temp Files"));

    TDvdPlayer player(Builder->FolderTarget());
    player.Play();
    ASSERT_THAT(player.Buttons(), ElementsAre(testing::_, QRect(676, 536, 44, 40)));
    player.Press(1);
    EXPECT_THAT(player.Play().Titles, ElementsAre(1));
    player.Press(2);
    EXPECT_EQ(player.Highlight(player.Play(), 1), QRect(199, 180, 242, 2));
    player.Press(1);
    EXPECT_THAT(player.Play().Titles, ElementsAre(1, 2));
}

TEST_F(DvdBuilder, AsksForABlankDiscThenBurnsAndWritesTheImage) {
    const QString disc = PutFile(NewFolder() + "disc", QByteArray(16 * 2048, 0) + "\1CD001" + QByteArray(4096, 0));
    UseDrive(disc);
    int questions = 0;
    Builder->AskForDisc = [&] { return ++questions < 2 || QFile::remove(disc); };
    std::vector<double> progress;
    QObject::connect(&*Builder, &TDVDBuilder::OnProgress, [&] { progress.push_back(Builder->ProgressDVD()); });
    ASSERT_EQ(Build(), "");

    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(FolderEntries(Path), ElementsAre("DVD"));
    for (const QString& image : {disc, Iso}) {
        EXPECT_THAT(TDvdPlayer(image).Play().Titles, ElementsAre(1));
        EXPECT_EQ(FileContent(image).mid(16 * 2048 + 40, 10), "DVD Video ");
    }
}

TEST_F(DvdBuilder, GivingUpOnTheDiscStopsTheBuild) {
    Builder->SetBurn(true);
    Builder->AskForDisc = [] { return false; };
    EXPECT_EQ(Build(), "");
    EXPECT_TRUE(Builder->Stopped());
    ExpectNothingChanged();
}

TEST_F(DvdBuilder, StopAtTheStartOfAnyPhaseEndsOnceAndLeavesNothing) {
    const QString disc = NewFolder() + "disc";
    UseDrive(disc);
    Builder->AddMenu(Menu({Button(kButton)}));
    for (const TPhase phase :
         {TPhase::Menus, TPhase::Title, TPhase::Authoring, TPhase::WaitingForDisc, TPhase::Burning}) {
        SCOPED_TRACE(static_cast<int>(phase));
        QFile::remove(disc);
        const QObject listener;
        QObject::connect(&*Builder, &TDVDBuilder::OnProgress, &listener, [&] {
            if (Builder->Phase() == phase)
                Builder->StopDVDBuild();
        });
        EXPECT_EQ(Build(), "");
        EXPECT_TRUE(Builder->Stopped());
        ExpectNothingChanged();
    }
}

TEST_F(DvdBuilder, StopAndDestructionEndARunningTool) {
    Builder->AddMenu(Menu({Button(kButton)}));
    for (const QString name : {"spumux", "genisoimage", "dvdauthor"}) {
        SCOPED_TRACE(name);
        const TToolStandIn tool(name, TToolStandIn::kHang);
        Start();
        ASSERT_TRUE(WaitUntil([&] { return tool.Started(); }));
        if (name == "dvdauthor") {
            Builder.reset();
        } else {
            Builder->StopDVDBuild();
            EXPECT_EQ(Finish(), "");
        }
        EXPECT_FALSE(tool.Running());
        ExpectNothingChanged();
    }
}

TEST_F(DvdBuilder, FailedToolEndsTheBuildWithItsText) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"dvdauthor", "mkdir -p \"$2\"; echo 'ERR:  No space left'; exit 1",
         "Программа \"dvdauthor\" завершилась с ошибкой (код 1).\nERR:  No space left"},
        {"dvdauthor", "mkdir -p \"$2\"", "В папке "},
        {"genisoimage", "echo half > \"$7\"; echo 'No space left' >&2; exit 28",
         "Программа \"genisoimage\" завершилась с ошибкой (код 28).\nNo space left"},
    };
    for (const auto& [name, script, error] : cases) {
        const TToolStandIn tool(name, script);
        EXPECT_THAT(Build(), testing::StartsWith(error));
        ExpectNothingChanged();
    }
}

// Files that the user puts into the build's folders while it runs stay, whatever it removes of its own.
TEST_F(DvdBuilder, AFailedBuildRemovesOnlyWhatItMadeItself) {
    const TToolStandIn tool("genisoimage",
                            "echo mine > \"$8/notes.txt\"; echo mine > \"$8/../Temp Files/notes.txt\"; exit 1");
    EXPECT_NE(Build(), "");
    EXPECT_EQ(FileContent(Path + "DVD/notes.txt"), "mine\n");
    EXPECT_EQ(FileContent(Path + "Temp Files/notes.txt"), "mine\n");
    EXPECT_THAT(FolderEntries(Path + "DVD"), testing::ElementsAre("notes.txt"));
    EXPECT_THAT(FolderEntries(Path + "Temp Files"), testing::ElementsAre("notes.txt"));
}

TEST_F(DvdBuilder, FailedBurnIsNotFollowedByTheImage) {
    UseDrive("/dev/full");
    EXPECT_NE(Build(), "");
    ExpectNothingChanged();
}

TEST_F(DvdBuilder, MissingToolsAreReported) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nowhere");
    EXPECT_EQ(Build(),
              "Не найдена программа \"spumux\", без которой DVD не создать. Её можно установить из пакета "
              "\"dvdauthor\".");
    qputenv("PATH", path);
    ExpectNothingChanged();
}

TEST_F(DvdBuilder, EarlyFailuresEndTheBuildWithTheirText) {
    EXPECT_EQ(Builder->StartDVDBuild(Path, nullptr, false), "Preset is nil");

    const TProjectState project = MakeProject();
    for (const TRecFile& segment : project.Recording.ArrFileName)
        PutFile(segment.FileName, "no video");
    Conversion = ProjectConversion(project);
    EXPECT_NE(Build(), "");
    ExpectNothingChanged();

    Builder->AddMenu({.FBackgroundImage = PutFile(NewFolder() + "Menu.png", "no picture")});
    EXPECT_THAT(Build(), testing::StartsWith("Menu not create: "));
    ExpectNothingChanged();

    Path = Iso + "/under a file/";
    EXPECT_EQ(QString::fromStdString(Build()), messages::kCannotCreateTempFolder + ": " + Path + "Temp Files/");
}

TEST(DvdBurner, SpeedsAreNamedByTheMediumsUnit) {
    const auto text = [](TMedium medium, int speed) {
        return GetSpeeds({.Medium = medium, .WriteSpeeds = {speed}}).at(0).Text.simplified();
    };
    EXPECT_EQ(text(TMedium::Dvd, 11080), "8x (11 080 КБ/сек.)");
    EXPECT_EQ(text(TMedium::BluRay, 8991), "2x (8 991 КБ/сек.)");
    EXPECT_EQ(text(TMedium::Cd, 706), "4x (706 КБ/сек.)");
}

}  // namespace
}  // namespace vidomir::test
