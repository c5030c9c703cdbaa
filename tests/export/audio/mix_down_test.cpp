#include "export/audio/mix_down.h"

#include "export/audio/project_sound.h"
#include "platform/system/folders.h"
#include "tests/fixtures/listening.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

constexpr double kInTime = 0.01;

class MixDown : public testing::Test {
protected:
    TTrackList Clips(const std::vector<TNote>& notes, const std::vector<TBassTrack>& tracks) {
        const QString file = WriteTune(NewFolder() + "clip.wav", notes);
        TTrackList clips;
        for (TBassTrack track : tracks) {
            if (track.FileName.isEmpty())
                track.FileName = file;
            clips.Add(track);
        }
        return clips;
    }

    TJobEnd Convert(const TAllBassPlaylists& lists, qint64 durationMs) {
        return FConverter.StartConvert(FFolder + "ConvertAudio.mp3", lists, FOptions, durationMs, FStop.get_token());
    }

    THeard Mix(const TAllBassPlaylists& lists, qint64 durationMs) {
        EXPECT_EQ(Convert(lists, durationMs), TJobEnd::Done);
        return THeard::OfFile(FConverter.OutputFile());
    }

    QString FFolder = NewFolder();
    TOutputOptions FOptions{.AudioCodec = "libmp3lame", .AudioChannels = 2, .AudioBitrate = 44'100'000};
    std::stop_source FStop;
    TWorkFiles FWorkFiles;
    TBassPlaylistsConverter FConverter{FWorkFiles};
};

TEST_F(MixDown, AProjectKeepsItsTimesVolumesAndFadesThroughTwoMp3Generations) {
    TProjectState project = MakeProject({.SegmentSeconds = {6},
                                         .CutBegin = 1,
                                         .CutEnd = 5,
                                         .IntroSec = 1,
                                         .OutroSec = 1,
                                         .RecordedSound = true,
                                         .VoiceSeconds = 1.5,
                                         .VoiceStartSec = 2,
                                         .MusicSeconds = {9, 3}});
    project.VolumeMusic.BarPosition = 6;
    const THeard mix = Mix(ExportPlaylists(project), 6000);

    EXPECT_NEAR(mix.Seconds(), 6, 0.001);
    EXPECT_NEAR(mix.SpanOf(RecordedToneHz(1)).Begin, 1, kInTime);
    EXPECT_NEAR(mix.SpanOf(RecordedToneHz(4)).End, 5, kInTime);
    EXPECT_NEAR(mix.SpanOf(kVoiceToneHz).Begin, 2, kInTime);
    EXPECT_NEAR(mix.SpanOf(kVoiceToneHz).End, 3.5, kInTime);
    EXPECT_NEAR(mix.Loudness(kVoiceToneHz, 2.5), 1, 0.02);
    // The first track is cut at the export's end and fades before it; the second lies beyond.
    for (const auto& [time, level] : {std::pair{0.5, 0.1}, {1.5, 0.3}, {3.2, 0.4}, {5.5, 0.1}})
        EXPECT_NEAR(mix.Loudness(MusicToneHz(0), time), level, 0.01) << time;
    EXPECT_LT(mix.SpanOf(MusicToneHz(1), 0.05).Begin, 0);

    project.VolumeTrack.Mute = true;
    EXPECT_LT(Mix(ExportPlaylists(project), 6000).SpanOf(RecordedToneHz(2), 0.05).Begin, 0);
}

TEST_F(MixDown, UnreadableAndShortFilesLeaveTheirTimeSilent) {
    FOptions.AudioCodec = "flac";
    const TTrackList clips = Clips({{500, 0.5}, {1000, 0.5}}, {{.FileName = "missing.mp3", .CutEnd = 300},
                                                               {.CutBegin = 700, .CutEnd = 1500},
                                                               {.CutBegin = 900, .CutEnd = 100},
                                                               {.CutEnd = 400, .BeforeSilent = 100}});
    const THeard mix = Mix({{clips, {}}}, 2000);

    EXPECT_EQ(mix.Seconds(), 2);
    EXPECT_NEAR(mix.SpanOf(1000).Begin, 0.3, kInTime);
    EXPECT_NEAR(mix.SpanOf(1000).End, 0.6, kInTime);
    const std::span lastClip(mix.Samples.begin() + 1200 * 441 / 10, 400 * 441 / 10);
    EXPECT_TRUE(std::ranges::equal(lastClip, THeard::OfPcm(TunePcm({{500, 0.4}})).Samples));
}

TEST_F(MixDown, Saturates) {
    FOptions.AudioCodec = "pcm_s16le";
    const std::vector<TNote> loud{{500, 0.2, 0.9}};
    const TTrackList clips = Clips(loud, {{.CutEnd = 200}});
    std::vector<float> expected = THeard::OfPcm(TunePcm(loud)).Samples;
    for (float& sample : expected)
        sample = std::clamp(2 * sample, -1.0f, 32767.0f / 32768);
    EXPECT_TRUE(Mix({{clips, clips}}, 200).Samples == expected);
}

TEST_F(MixDown, WorksUnderFreeNamesWithRisingProgress) {
    FOptions = {.AudioCodec = "libopencore_amrnb", .AudioChannels = 1, .AudioSampleRate = 8000, .VideoCodec = "h263"};
    PutFile(FFolder + "MergeAudio.mp3", "mine");
    PutFile(FFolder + "FinalMerge.mp3", "mine");
    std::vector<int> progress;
    QStringList duringTheMix;
    FConverter.OnProgress = [&](int percent) {
        progress.push_back(percent);
        duringTheMix = FolderEntries(FFolder);
    };
    const TTrackList clips = Clips({{500, 1}}, {{.CutEnd = 1000}});
    ASSERT_EQ(Convert({{clips, clips}}, 1000), TJobEnd::Done);

    EXPECT_THAT(duringTheMix, testing::IsSupersetOf({"MergeAudio_0.mp3", "MergeAudio_1.mp3"}));
    EXPECT_EQ(FConverter.OutputFile(), FFolder + "FinalMerge_0.mp3");
    // The ledger that names the mixed file, for as long as the work files hold it, is the user's own.
    EXPECT_EQ(FolderEntries(StateFolder()).size(), 1);
    EXPECT_THAT(FolderEntries(FFolder), ElementsAre("FinalMerge.mp3", "FinalMerge_0.mp3", "MergeAudio.mp3"));
    EXPECT_EQ(FileContent(FFolder + "MergeAudio.mp3") + FileContent(FFolder + "FinalMerge.mp3"), "minemine");
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(progress, testing::IsSupersetOf({50, 100}));
}

TEST_F(MixDown, LeavesNothingWhenCancelledInEitherStage) {
    const TTrackList clips = Clips({{500, 1}}, {{.CutEnd = 1000}});
    for (const int stopAt : {10, 60}) {
        FStop = {};
        FConverter.OnProgress = [&](int percent) { percent >= stopAt&& FStop.request_stop(); };
        EXPECT_EQ(Convert({{clips, clips}}, 20'000), TJobEnd::Cancelled);
        EXPECT_THAT(FolderEntries(FFolder), ElementsAre());
        EXPECT_EQ(FConverter.OutputFile(), "");
    }
}

TEST_F(MixDown, EveryFailureHasItsError) {
    const TAllBassPlaylists lists{{Clips({{500, 1}}, {{.CutEnd = 1000}})}};
    EXPECT_EQ(Convert({{TTrackList()}}, 1000), TJobEnd::Done);
    EXPECT_EQ(FConverter.OutputFile(), "");

    FConverter.OnProgress = [&](int percent) { percent == 50 && QFile::resize(FFolder + "MergeAudio.mp3", 0); };
    EXPECT_THROW(Convert(lists, 1000), std::runtime_error);
    FOptions.AudioCodec = "unknown";
    EXPECT_THROW(Convert(lists, 1000), std::runtime_error);
    EXPECT_THAT(FolderEntries(FFolder), ElementsAre());
    FFolder += "missing/";
    EXPECT_THROW(Convert(lists, 1000), std::runtime_error);
}

}  // namespace
}  // namespace vidomir::test
