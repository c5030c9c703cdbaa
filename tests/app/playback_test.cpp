#include "tests/app/workspace_fixture.h"

namespace vidomir::test {
namespace {

constexpr int kRate = 20;
constexpr int kIntro = -2;
constexpr int kOutro = -3;

// The frame's number, or which slide it is; -1 in a fade.
int Shown(const QImage& frame) {
    if (frame.isNull())
        return -1;
    const QRgb lower = frame.pixel(frame.width() / 2, frame.height() - 4);
    if (NearColor(lower, kIntroColor, 2))
        return kIntro;
    return NearColor(lower, kOutroColor, 2) ? kOutro : FrameNumberOf(frame);
}

// A busy machine hands pictures over late, while a wrong placement is off at all of them.
double LowerQuartile(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 4);
}

class Playing : public TWorkspaceTest {
protected:
    void SetUp() override {
        // No such driver: the sound then runs on the silent clock, which keeps time on a busy machine too.
        qputenv("SDL_AUDIODRIVER", "none");
        QObject::connect(&Playback, &TPlaybackControl::FrameChanged,
                         [this](const QImage& frame) { OnScreen = Shown(frame); });
    }

    bool WaitForPicture(int picture) {
        return WaitUntil([&] { return OnScreen == picture; });
    }
    bool WaitForPause() {
        return WaitUntil([this] { return Playback.Mode() == TPlayerMode::Paused; });
    }

    int OnScreen = -1;
};

using PlayingInRealTime = Playing;

TEST_F(PlayingInRealTime, IntroVideoAndOutroFollowOneAnotherWithTheSoundInStep) {
    Open({.Video = {.Rate = kRate},
          .SegmentSeconds = {2, 1, 3},
          .CutBegin = 1,
          .CutEnd = 5,
          .IntroSec = 1,
          .OutroSec = 1,
          .RecordedSound = true,
          .MusicSeconds = {8}});
    Workspace.GoTo(TStep::Music);

    std::vector<int> pictures{OnScreen};
    std::vector<double> soundErrors, musicErrors;
    QObject::connect(&Playback, &TPlaybackControl::FrameChanged, [&] {
        if (OnScreen != -1 && OnScreen != pictures.back())
            pictures.push_back(OnScreen);
        if (OnScreen < 0 || !Sound.PlayListTrack().IsPlaying())
            return;
        // The music has had the intro's second, the recording has lost its first: both are at the frame's time.
        const double frameMs = OnScreen * 1000.0 / kRate;
        soundErrors.push_back(std::abs(Sound.Position() - frameMs));
        musicErrors.push_back(std::abs(Sound.PlayListMusic().BassPlayer().Position() - frameMs));
    });
    Playback.Play();
    EXPECT_TRUE(Sound.PlayListMusic().IsPlaying());
    EXPECT_FALSE(Sound.PlayListTrack().IsPlaying());
    ASSERT_TRUE(WaitForPause());

    ASSERT_GT(pictures.size(), 6u);
    ASSERT_FALSE(soundErrors.empty());
    EXPECT_EQ(pictures.front(), kIntro);
    EXPECT_THAT(std::vector(pictures.end() - 2, pictures.end()), testing::ElementsAre(kOutro, kIntro));
    const std::vector video(pictures.begin() + 1, pictures.end() - 2);
    EXPECT_TRUE(std::ranges::is_sorted(video));
    EXPECT_THAT(video.front(), testing::AllOf(testing::Ge(1 * kRate), testing::Lt(3 * kRate)));
    EXPECT_THAT(video.back(), testing::AllOf(testing::Ge(3 * kRate), testing::Lt(5 * kRate)));
    RecordProperty("WorstSoundErrorMs", int(std::ranges::max(soundErrors)));
    RecordProperty("WorstMusicErrorMs", int(std::ranges::max(musicErrors)));
    EXPECT_LT(LowerQuartile(soundErrors), 100);
    EXPECT_LT(LowerQuartile(musicErrors), 100);

    EXPECT_EQ(Playback.BarPosition(), 1);
    EXPECT_FALSE(Sound.PlayListMusic().IsPlaying());
}

TEST_F(Playing, EachPositionShowsItsOwnPicture) {
    Open({.SegmentSeconds = {4, 4, 4}, .CutBegin = 2, .CutEnd = 10, .IntroSec = 3, .OutroSec = 2});
    Playback.Seek(9);
    EXPECT_TRUE(WaitForPicture(90));

    Workspace.GoTo(TStep::Slides);
    const std::pair<double, int> cases[] = {{4, kIntro}, {8, 50}, {14, kOutro}, {6, 30}, {99, kOutro}, {-5, kIntro}};
    for (const auto& [position, picture] : cases) {
        Playback.Seek(position);
        EXPECT_TRUE(WaitForPicture(picture)) << position;
    }

    Playback.Seek(8);
    Workspace.GoTo(TStep::Cut);
    EXPECT_EQ(Playback.BarPosition(), 5);
    EXPECT_TRUE(WaitForPicture(50));
}

TEST_F(Playing, StepsAreATenthOfTheTimelineAndStopAtItsEnds) {
    Open({.Video = {.Rate = 2}, .SegmentSeconds = {30}});
    Playback.StepBack();
    EXPECT_EQ(Playback.BarPosition(), 0);
    Playback.StepForward();
    EXPECT_EQ(Playback.BarPosition(), 3);
    Playback.Seek(29);
    Playback.StepForward();
    EXPECT_EQ(Playback.BarPosition(), 30);
}

TEST_F(Playing, TheCutStepPlaysTheWholeRecordingWithoutMusicAndRewinds) {
    Open({.SegmentSeconds = {1, 1}, .CutEnd = 1, .IntroSec = 3, .RecordedSound = true, .MusicSeconds = {3}});
    int lastPicture = 0;
    QObject::connect(&Playback, &TPlaybackControl::FrameChanged, [&] {
        lastPicture = std::max(lastPicture, OnScreen);
        EXPECT_FALSE(Sound.PlayListMusic().IsPlaying());
    });
    Playback.Play();
    ASSERT_TRUE(WaitForPause());
    EXPECT_GE(lastPicture, 10);
    EXPECT_TRUE(WaitForPicture(0));
}

TEST_F(Playing, ADragIsSilentAndPlayingGoesOnFromItsEnd) {
    Open({.SegmentSeconds = {10, 10}, .OutroSec = 5, .RecordedSound = true});
    Workspace.GoTo(TStep::Slides);
    const auto sounding = [this] { return Sound.PlayListTrack().IsPlaying(); };
    Playback.Play();
    ASSERT_TRUE(WaitUntil(sounding));

    Playback.Scrub(12);
    ASSERT_TRUE(WaitForPicture(120));
    EXPECT_FALSE(sounding());
    Playback.Seek(12);
    ASSERT_TRUE(WaitUntil(sounding));
    EXPECT_GE(Sound.Position(), 12'000);

    Playback.Seek(22);
    EXPECT_EQ(Playback.Mode(), TPlayerMode::Paused);
}

TEST_F(Playing, SoundThatHasFallenBehindIsPutRight) {
    Open({.SegmentSeconds = {30}, .RecordedSound = true});
    Playback.Seek(10);
    Playback.Play();
    ASSERT_TRUE(WaitUntil([this] { return Sound.PlayListTrack().IsPlaying(); }));
    Sound.PlayListTrack().BassPlayer().SetPosition(0);
    EXPECT_TRUE(WaitUntil([this] { return Sound.Position() > 10'000; }, std::chrono::seconds(9)));
}

}  // namespace
}  // namespace vidomir::test
