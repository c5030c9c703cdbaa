#include "export/audio/project_sound.h"
#include "tests/fixtures/listening.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TAudioType;

constexpr double kInTime = 0.05;

// The silence before the first clip, and its window.
std::array<qint64, 3> Placement(const TTrackList& clips) {
    const TBassTrack& clip = *clips.GetTrack(0);
    return {clip.BeforeSilent, clip.CutBegin, clip.CutEnd};
}

TEST(Timeline, PlacesTheClipsForThePreviewAndForTheExport) {
    using testing::ElementsAre;
    TVidomirPlayList sound;
    const QString file = WriteTone(NewFolder() + "tone.wav", 500, 1);
    sound.AddAudio(file, AT_Track);
    sound.AddAudio(file, AT_Music, 100, 900, 5000);
    sound.AddAudio(file, AT_Micro, -1, 30'000);
    sound.AddAudio(file + ".missing", AT_Music);
    sound.CutBegin = 10;
    sound.CutEnd = 70;
    sound.SleepMicro = 20;
    sound.SetSlideStart(5);
    sound.SetVolumeMicro(150);
    sound.SetVolumeTrack(40);
    sound.SetMuteMusic(true);
    sound.RefreshPlayList();
    sound.InitAllTrackList();

    const std::vector<TTrackList>& exported = sound.AllTrackList().List;
    ASSERT_EQ(sound.AllTrackList().GetCountTracks(), 3);
    EXPECT_THAT(Placement(sound.PlayListTrack()), ElementsAre(15'000, 10'000, 85'000));
    EXPECT_THAT(Placement(sound.PlayListMicro()), ElementsAre(25'000, 0, 30'000));
    EXPECT_THAT(Placement(exported[0]), ElementsAre(15'000, 0, 30'000));
    EXPECT_EQ(*exported[1].GetTrack(0), (TBassTrack{file, 100, 900, 2000, 2000, 0, 0}));
    EXPECT_THAT(Placement(exported[2]), ElementsAre(5000, 10'000, 70'000));
    EXPECT_EQ(exported[0].GetTrack(0)->VolumeTrack, 100);
    EXPECT_EQ(exported[2].GetTrack(0)->VolumeTrack, 40);

    sound.CutBegin = 30;
    sound.RefreshPlayList();
    sound.InitAllTrackList();
    EXPECT_THAT(Placement(sound.PlayListMicro()), ElementsAre(35'000, 10'000, 30'000));
    EXPECT_THAT(Placement(exported[0]), ElementsAre(5000, 10'000, 30'000));
}

TEST(Timeline, EditsItsLists) {
    TVidomirPlayList sound;
    const QString folder = NewFolder();
    const auto musicEnds = [&sound] {
        std::vector<qint64> ends;
        for (const TBassTrack& clip : sound.PlayListMusic())
            ends.push_back(clip.CutEnd);
        return ends;
    };
    for (const int tenths : {1, 2, 3})
        sound.AddAudio(WriteTone(folder + QString::number(tenths), 500, tenths / 10.0), AT_Music);
    sound.AddAudio(PutFile(folder + "text", "no sound"), AT_Music);
    sound.ChangePositionAudio(2, 0, AT_Music);
    sound.ChangePositionAudio(1, 9, AT_Music);
    EXPECT_THAT(musicEnds(), testing::ElementsAre(300, 200, 100, 0));
    sound.DeleteAudio(folder + "2", AT_Music, -1);
    sound.DeleteAudio(folder + "unknown", AT_Music, -1);
    sound.DeleteAudio({}, AT_Music, 2);
    EXPECT_THAT(musicEnds(), testing::ElementsAre(300, 100));

    // The length of one project's recording must not limit the next project's music.
    sound.AddAudio(folder + "1", AT_Track);
    EXPECT_EQ(sound.PlayListMusic().MaxDurationPlayList(), 100);
    sound.ClearPlayList();
    EXPECT_EQ(sound.PlayListMusic().MaxDurationPlayList(), 0);
}

TEST(Timeline, TheSlidesTakeNothingFromTheEndOfTheVoiceOrTheMusic) {
    TVidomirPlayList sound;
    FillAudioModel(sound, MakeProject({.SegmentSeconds = {3},
                                       .IntroSec = 2,
                                       .OutroSec = 2,
                                       .RecordedSound = true,
                                       .VoiceSeconds = 3,
                                       .MusicSeconds = {9}}));
    sound.Seek(4500);
    EXPECT_EQ(sound.PlayListMicro().BassPlayer().Position(), 2500);
    EXPECT_EQ(sound.PlayListMusic().BassPlayer().MaxPosition(), 7000);
}

class TimelinePlaying : public testing::Test {
protected:
    // One second of intro, then the recording from its second 1; the voice is spoken in its second 2.
    TimelinePlaying() {
        TProjectState project = MakeProject({.SegmentSeconds = {8},
                                             .CutBegin = 1,
                                             .IntroSec = 1,
                                             .RecordedSound = true,
                                             .VoiceSeconds = 0.5,
                                             .VoiceStartSec = 2,
                                             .MusicSeconds = {6}});
        project.VolumeMicro.BarPosition = 5;
        FillAudioModel(FSound, project);
        FSound.PlayAll = FSound.PlayMusic = true;
    }

    void PlayUntil(qint64 recordingMs) {
        FSound.Play();
        ASSERT_TRUE(WaitUntil([&] { return FSound.Position() >= recordingMs; }));
    }

    TPatientSoundCard FCard;
    TVidomirPlayList FSound;
};

TEST_F(TimelinePlaying, TheThreeSourcesSoundTogether) {
    FSound.Seek(1500);
    PlayUntil(2800);

    const THeard heard = FCard.Heard();
    const double videoStart = heard.SpanOf(RecordedToneHz(1)).Begin;
    const TSpan voice = heard.SpanOf(kVoiceToneHz, 0.25);
    EXPECT_NEAR(voice.Begin - videoStart, 1, kInTime);
    EXPECT_NEAR(voice.End - videoStart, 1.5, kInTime);
    EXPECT_NEAR(heard.Loudness(kVoiceToneHz, videoStart + 1.25), 0.5, 0.02);
    EXPECT_NEAR(heard.Loudness(RecordedToneHz(2), videoStart + 1.25), 1, 0.02);
    // The music began with the intro, and is half-way through its fade-in.
    EXPECT_NEAR(heard.Loudness(MusicToneHz(0), videoStart), 0.5, 0.15);
}

TEST_F(TimelinePlaying, IntroAndMuteSilenceTheirSources) {
    FSound.SetMuteMusic(true);
    FSound.FirstSlideStart();
    FSound.SetVolumeTrack(70);
    FSound.Seek(3300);
    PlayUntil(3100);
    FSound.FirstSlideEnd();
    FCard.Listen(0.4);

    const THeard heard = FCard.Heard();
    for (const double silenced : {RecordedToneHz(2), kVoiceToneHz, MusicToneHz(0)})
        EXPECT_LT(heard.SpanOf(silenced, 0.2).Begin, 0) << silenced;
    EXPECT_NEAR(heard.Loudness(RecordedToneHz(3), heard.SpanOf(RecordedToneHz(3), 0.35).Begin + 0.1), 0.7, 0.02);
}

TEST_F(TimelinePlaying, FadesOutWithoutHoldingItsCaller) {
    FSound.Seek(4000);
    PlayUntil(3100);
    FSound.FaderSliderMicroAndTrack(1000);
    TBassPlayer& recorded = FSound.PlayListTrack().BassPlayer();
    ASSERT_TRUE(WaitUntil([&] { return recorded.Volume() < 80; }));
    EXPECT_TRUE(FSound.PlayListTrack().IsPlaying());
    EXPECT_EQ(FSound.VolumeTrack(), 100);

    ASSERT_TRUE(WaitUntil([&] { return recorded.Mode() == TBassPlayerMode::bsmPause; }));
    EXPECT_EQ(recorded.Volume(), 100);
    EXPECT_TRUE(FSound.PlayListMusic().IsPlaying());
    // The seek had passed the voice's end, which must not make it start over.
    EXPECT_LT(FCard.Heard().SpanOf(kVoiceToneHz, 0.2).Begin, 0);
}

}  // namespace
}  // namespace vidomir::test
