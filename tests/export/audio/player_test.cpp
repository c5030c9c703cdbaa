#include <QElapsedTimer>

#include "export/audio/playlist.h"
#include "tests/fixtures/listening.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TBassPlayerMode;

constexpr double kInTime = 0.05;

class Player : public testing::Test {
protected:
    Player() {
        FPlayer.Init();
        FPlayer.SetFileName(WriteTune(NewFolder() + "tune.flac", {{500, 1}, {1000, 1}, {1500, 1}}));
    }

    void PlayToEnd() {
        int ends = 0;
        const QObject listener;
        QObject::connect(
            &FPlayer, &TBassPlayer::OnEndPlaying, &listener,
            [&] {
                EXPECT_EQ(FPlayer.Mode(), bsmClose);
                ++ends;
            },
            Qt::DirectConnection);
        ASSERT_TRUE(FPlayer.PlayAfter(300));
        ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
        EXPECT_EQ(ends, 1);
    }

    TPatientSoundCard FCard;
    TBassPlayer FPlayer;
};

TEST_F(Player, PlaysItsWindowAtItsVolume) {
    FPlayer.SetMaxPosition(1500);
    FPlayer.SetMaxVolume(60);
    ASSERT_TRUE(FPlayer.Open());
    EXPECT_EQ(FPlayer.Length(), 3000);
    FPlayer.SetPosition(700);
    PlayToEnd();
    FCard.Listen(0.1);

    const THeard heard = FCard.Heard();
    const TSpan first = heard.SpanOf(500, 0.3);
    const TSpan second = heard.SpanOf(1000, 0.3);
    EXPECT_NEAR(first.End - first.Begin, 0.3, kInTime);
    EXPECT_NEAR(second.End - first.End, 0.5, kInTime);
    EXPECT_NEAR(heard.Loudness(1000, second.Begin + 0.2), 0.6, 0.02);
    EXPECT_LT(heard.SpanOf(1500, 0.1).Begin, 0);
}

TEST_F(Player, FadesShareAWindowThatIsTooShortForThem) {
    FPlayer.SetFileName(WriteTune(NewFolder() + "tone.flac", {{500, 4}}));
    FPlayer.SetMaxPosition(3000);
    FPlayer.SetFaderIn(2000);
    FPlayer.SetFaderOut(2000);
    ASSERT_TRUE(FPlayer.Open());
    EXPECT_EQ(FPlayer.FaderIn(), 1500);
    PlayToEnd();

    // The fade moves in the steps of a timer.
    const THeard heard = FCard.Heard();
    const TSpan loud = heard.SpanOf(500, 0.5);
    const TSpan audible = heard.SpanOf(500, 0.2);
    EXPECT_NEAR(loud.End - loud.Begin, 1.5, 0.25);
    EXPECT_NEAR(audible.End - audible.Begin, 2.4, 0.25);
    EXPECT_GT(heard.SpanOf(500, 0.85).Begin, loud.Begin);
}

TEST_F(Player, MuteKeepsTheVolumeForLater) {
    FPlayer.SetMute(true);
    ASSERT_TRUE(FPlayer.Open() && FPlayer.Play());
    FPlayer.SetMaxVolume(40);
    ASSERT_TRUE(WaitUntil([&] { return FPlayer.Position() > 1100 && FPlayer.Volume() == 40; }));
    FPlayer.SetMute(false);
    ASSERT_TRUE(WaitUntil([&] { return FPlayer.Mode() == bsmClose; }));

    const THeard heard = FCard.Heard();
    EXPECT_LT(heard.SpanOf(500, 0.1).Begin, 0);
    EXPECT_NEAR(heard.Loudness(1500, heard.SpanOf(1500, 0.2).End - 0.1), 0.4, 0.02);
}

TEST_F(Player, KeepsPositionAndVolumeInRange) {
    ASSERT_TRUE(FPlayer.Open());
    FPlayer.SetPosition(99'000);
    EXPECT_EQ(FPlayer.Position(), 3000);
    FPlayer.SetPosition(-100);
    EXPECT_EQ(FPlayer.Position(), 0);
    FPlayer.SetVolume(150);
    EXPECT_EQ(FPlayer.Volume(), 100);
    FPlayer.SetPosition(1234);
    FPlayer.Stop();
    EXPECT_EQ(FPlayer.Mode(), bsmPause);
    EXPECT_EQ(FPlayer.Position(), 0);
}

TEST_F(Player, DoesNothingWithoutAFileAndThrowsWithoutTheOutput) {
    FPlayer.SetFileName(PutFile(NewFolder() + "text.mp3", "text"));
    EXPECT_FALSE(FPlayer.Open() || FPlayer.Play() || FPlayer.Pause() || FPlayer.Close());
    EXPECT_EQ(FPlayer.Length(), 0);

    FPlayer.FreeBass();
    EXPECT_THAT([&] { FPlayer.Open(); },
                testing::ThrowsMessage<std::runtime_error>("Не найден компонент для воспроизведения аудио."));
    EXPECT_FALSE(FPlayer.Close());
}

TEST_F(Player, RunsOnTheWallClockWithoutADevice) {
    const TScopedVariable noDevice("SDL_AUDIODRIVER", "none");
    ASSERT_TRUE(FPlayer.Open());
    FPlayer.SetPosition(2500);
    QElapsedTimer clock;
    clock.start();
    PlayToEnd();
    EXPECT_GE(clock.elapsed(), 750);
    EXPECT_EQ(FCard.SecondsPlayed(), 0);
}

class Playlist : public testing::Test {
protected:
    void Add(const std::vector<TNote>& notes, TBassTrack track) {
        track.FileName = WriteTune(NewFolder() + "clip.flac", notes);
        FPlaylist.Add(track);
    }

    TBassPlayer& Bass() { return FPlaylist.BassPlayer(); }

    TPatientSoundCard FCard;
    TBassPlaylist FPlaylist;
};

TEST_F(Playlist, PlaysItsClipsOnTimeUpToItsLimit) {
    Add({{300, 0.2}, {500, 1}}, {.CutBegin = 200, .CutEnd = 600, .BeforeSilent = 300});
    Add({{1000, 1}}, {.CutEnd = 300, .BeforeSilent = 500});
    Add({{1500, 0.5}, {2000, 2}}, {.CutEnd = 2500});
    FPlaylist.SetMaxDurationPlayList(2300);
    FPlaylist.SeekToTime(0);
    FPlaylist.Play();
    ASSERT_TRUE(WaitUntil([&] { return Bass().Mode() == bsmClose; }));
    FCard.Listen(0.1);

    const THeard heard = FCard.Heard();
    const double zero = heard.SpanOf(500).Begin - 0.3;
    EXPECT_LT(heard.SpanOf(300).Begin, 0);
    EXPECT_NEAR(heard.SpanOf(500).End - zero, 0.7, kInTime);
    EXPECT_NEAR(heard.SpanOf(1000).Begin - zero, 1.2, kInTime);
    EXPECT_NEAR(heard.SpanOf(2000).Begin - zero, 2.0, kInTime);
    EXPECT_NEAR(heard.SpanOf(2000).End - zero, 2.3, kInTime);
}

TEST_F(Playlist, SeeksIntoSilencesAndWindows) {
    Add({{500, 6}}, {.CutBegin = 100, .CutEnd = 5100, .BeforeSilent = 1000});
    Add({{500, 4}}, {.CutBegin = 200, .CutEnd = 3200});
    FPlaylist.Add({.FileName = "missing.mp3", .CutEnd = 1000});
    const std::tuple<qint64, int, qint64> cases[] = {{500, 0, 100}, {5999, 0, 5099}, {6500, 1, 700},
                                                     {9500, -1, 0}, {10'000, -1, 0}, {-1, -1, 0}};
    for (const auto& [time, clip, position] : cases) {
        SCOPED_TRACE(time);
        FPlaylist.SeekToTime(time);
        EXPECT_EQ(Bass().Mode(), clip < 0 ? bsmClose : bsmOpen);
        EXPECT_EQ(Bass().Position(), position);
        EXPECT_TRUE(clip < 0 || Bass().FileName() == FPlaylist.GetTrack(clip)->FileName);
    }
}

TEST_F(Playlist, ASeekWithinItsClipKeepsTheFileOpenAndAChangedClipIsOpenedAgain) {
    Add({{500, 1}, {1000, 1}}, {.CutEnd = 2000});
    Add({{1500, 0.5}}, {.CutEnd = 500});
    FPlaylist.SeekToTime(100);
    FPlaylist.Play();
    FCard.Listen(0.3);
    // From here on the file cannot be opened again.
    ASSERT_TRUE(QFile::remove(FPlaylist.GetTrack(0)->FileName));

    FPlaylist.SeekToTime(1200);
    EXPECT_EQ(std::pair(Bass().Mode(), Bass().Position()), std::pair(bsmOpen, 1200LL));
    const double resumed = FCard.SecondsPlayed();
    FPlaylist.Play();
    ASSERT_TRUE(WaitUntil([&] { return FPlaylist.GetTrack(1)->FileName == Bass().FileName(); }));
    FPlaylist.Pause();
    const THeard heard = FCard.Heard();
    EXPECT_NEAR(heard.SpanOf(1000).Begin, resumed, kInTime);
    EXPECT_NEAR(heard.SpanOf(1000).End, resumed + 0.8, kInTime);

    ASSERT_TRUE(QFile::remove(FPlaylist.GetTrack(1)->FileName));
    FPlaylist.SeekToTime(2200);
    EXPECT_EQ(std::pair(Bass().Mode(), Bass().Position()), std::pair(bsmOpen, 200LL));
    FPlaylist.GetTrack(1)->CutBegin = 100;
    FPlaylist.SeekToTime(2200);
    EXPECT_EQ(Bass().Mode(), bsmClose);
}

TEST_F(Playlist, PauseHoldsASilence) {
    Add({{1000, 1}}, {.CutEnd = 100});
    Add({{500, 1}}, {.CutEnd = 300, .BeforeSilent = 1500});
    FPlaylist.SeekToTime(0);
    FPlaylist.Play();
    FCard.Listen(0.5);
    EXPECT_FALSE(FPlaylist.IsPlaying());
    const double beforePause = FCard.SecondsPlayed();
    FPlaylist.Pause();
    const double afterPause = FCard.SecondsPlayed();
    FCard.Listen(1.2);
    const double beforeResume = FCard.SecondsPlayed();
    FPlaylist.Play();
    const double afterResume = FCard.SecondsPlayed();
    ASSERT_TRUE(WaitUntil([&] { return Bass().Mode() == bsmClose; }));

    // The tone is late by the length of the pause.
    const double lateBy = FCard.Heard().SpanOf(500).Begin - FCard.Heard().SpanOf(1000).End - 1.5;
    EXPECT_GT(lateBy, beforeResume - afterPause - kInTime);
    EXPECT_LT(lateBy, afterResume - beforePause + kInTime);
}

TEST_F(Playlist, AsksForTheTimeBeforeEveryThirdClip) {
    for (const double hertz : {500, 1000, 1500, 2000, 2500})
        Add({{hertz, 0.5}}, {.CutEnd = hertz < 2000 ? 50 : 500});
    FPlaylist.SetOnFixTime([](TBassPlayer&) { return 650; });
    FPlaylist.SeekToTime(0);
    FPlaylist.Play();
    ASSERT_TRUE(WaitUntil([&] { return Bass().Mode() == bsmClose; }));

    EXPECT_LT(FCard.Heard().SpanOf(2000).Begin, 0);
    EXPECT_GT(FCard.Heard().SpanOf(2500).Begin, 0);
}

}  // namespace
}  // namespace vidomir::test
