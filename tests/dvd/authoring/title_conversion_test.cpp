#include "dvd/authoring/title_conversion.h"

#include "export/pipeline/frame_composition.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

const TOutputOptions kWidePal{.FileExt = "dvd",
                              .AudioCodec = "ac3",
                              .AudioChannels = 2,
                              .AudioSampleRate = 48000,
                              .AudioBitrate = 224000,
                              .VideoCodec = "mpeg2video",
                              .FrameRate = "25",
                              .FrameSize = "720x576",
                              .FrameAspectRatio = "16:9",
                              .VideoBitrate = 5'000'000,
                              .NormType = TNormType::ntPAL};

QString Convert(const TProjectState& project, const TConversionEvents& events = {}) {
    return CreateVideoFile(project, kWidePal, events, {}).value().FileName;
}

TEST(TitleConversion, PlacesPicturesByTheDisplayAspectInTimeWithTheRecordedSound) {
    EXPECT_EQ(TFrameLayout({720, 576}, "16:9").Place({640, 480}), QRect(90, 0, 540, 576));
    EXPECT_EQ(TFrameLayout({720, 480}, "4:3").Place({1920, 1080}), QRect(0, 60, 720, 360));

    const TProjectState project = MakeProject({.Video = {.Size = {160, 120}, .Rate = 25},
                                               .SegmentSeconds = {1.4, 2.6},
                                               .NewMode = false,
                                               .CutBegin = 2,
                                               .IntroSec = 1,
                                               .OutroSec = 1,
                                               .RecordedSound = true});
    std::vector<int> progress;
    const QString title = Convert(project, {.OnProgress = [&](int percent) { progress.push_back(percent); }});
    EXPECT_EQ(title, project.Recording.Folder() + "Temp.dvd");
    EXPECT_TRUE(std::ranges::is_sorted(progress) && progress.back() == 100);

    const std::vector<QImage> frames = DecodeFrames(title);
    ASSERT_EQ(frames.size(), 100u);
    EXPECT_TRUE(NearColor(frames[10].pixel(96, 300), kIntroColor));
    EXPECT_TRUE(NearColor(frames[10].pixel(84, 300), kBlack32));
    for (int i = 38; i < 75; ++i)
        EXPECT_EQ(FrameNumberOf(frames[i], {90, 0, 540, 576}), i + 25);
    EXPECT_TRUE(NearColor(frames[99].pixel(360, 300), kOutroColor));

    const TSound sound = DecodeSound(title);
    EXPECT_NEAR(sound.Onset(RecordedToneHz(2), kToneAmplitude), 1, 0.01);
    EXPECT_NEAR(sound.Seconds(), 4, 0.05);
}

// As in an exported file: the recording, the music and the voice-over, each at its volume, the music faded.
TEST(TitleConversion, SoundsAsTheExportWithItsVolumesAndMutesAndTouchesNoOtherFile) {
    TProjectState project = MakeProject(
        {.SegmentSeconds = {6}, .RecordedSound = true, .VoiceSeconds = 2, .VoiceStartSec = 3, .MusicSeconds = {9}});
    project.VolumeMusic.BarPosition = 6;
    project.VolumeTrack.BarPosition = 5;
    const QString folder = project.Recording.Folder();
    const QStringList usersFiles{PutFile(folder + "AudioFile.mp3", "the user's"),
                                 PutFile(folder + "ConvertAudio.mp3", "the user's")};
    QStringList entries = FolderEntries(folder) << "Temp.dvd";
    entries.sort();

    TSound sound = DecodeSound(Convert(project));
    EXPECT_NEAR(sound.Seconds(), 6, 0.05);
    EXPECT_NEAR(sound.Onset(kVoiceToneHz, kToneAmplitude), 3, 0.02);
    EXPECT_NEAR(sound.Level(kVoiceToneHz, 3.2, 4.8), kToneAmplitude, 0.03);
    EXPECT_LT(sound.Level(kVoiceToneHz, 0.2, 2.8), 0.01);
    EXPECT_NEAR(sound.Level(RecordedToneHz(1), 1.2, 1.8), 0.5 * kToneAmplitude, 0.02);
    // Lowered to 40 %, after its fade-in and before its fade-out at the video's end.
    EXPECT_NEAR(sound.Level(MusicToneHz(0), 2.2, 3.8), 0.4 * kToneAmplitude, 0.02);
    EXPECT_LT(sound.Level(MusicToneHz(0), 5.7, 5.95), 0.2 * kToneAmplitude);
    EXPECT_EQ(FolderEntries(folder), entries);
    for (const QString& file : usersFiles)
        EXPECT_EQ(FileContent(file), "the user's");

    project.VolumeMicro.Mute = true;
    project.VolumeMusic.Mute = true;
    sound = DecodeSound(Convert(project));
    EXPECT_LT(sound.Level(kVoiceToneHz, 3.2, 4.8) + sound.Level(MusicToneHz(0), 2.2, 3.8), 0.01);
    EXPECT_NEAR(sound.Level(RecordedToneHz(4), 4.2, 4.8), 0.5 * kToneAmplitude, 0.02);
}

TEST(TitleConversion, WithoutSoundItHasNoTrackAndTheRecordedSoundStaysAsItIs) {
    TProjectState project = MakeProject({.SegmentSeconds = {2}, .RecordedSound = true});
    const QByteArray recorded = FileContent(WriteTone(project.AudioFileName, 500, 0.5));
    const TSound sound = DecodeSound(Convert(project));
    EXPECT_NEAR(sound.Seconds(), 2, 0.05);
    EXPECT_LT(sound.Level(500, 0.7, 2), 0.001);
    EXPECT_EQ(FileContent(project.AudioFileName), recorded);

    project.AudioFileName.clear();
    EXPECT_TRUE(Probe(Convert(project)).Audio.isEmpty());
}

// As a recording folder unpacked from an archive may have it.
TEST(TitleConversion, NeverWritesThroughALinkInTheTitlesPlace) {
    const TProjectState project = MakeProject();
    const QString notes = PutFile(NewFolder() + "notes.txt", "notes");
    QFile::link(notes, project.Recording.Folder() + "Temp.dvd");
    const QStringList entries = FolderEntries(project.Recording.Folder());
    EXPECT_THROW(Convert(project), std::runtime_error);
    EXPECT_EQ(FileContent(notes), "notes");
    EXPECT_EQ(FolderEntries(project.Recording.Folder()), entries);
}

TEST(TitleConversion, AFailureOrAStopEndsItAndLeavesNothing) {
    const TProjectState project = MakeProject({.RecordedSound = true, .MusicSeconds = {4}});
    const QStringList entries = FolderEntries(project.Recording.Folder());

    for (const int stopAt : {0, 11}) {
        std::stop_source stop;
        const auto progress = [&](int percent) {
            if (percent >= stopAt)
                stop.request_stop();
        };
        EXPECT_FALSE(CreateVideoFile(project, kWidePal, {.OnProgress = progress}, stop.get_token())) << stopAt;
        EXPECT_EQ(FolderEntries(project.Recording.Folder()), entries);
    }
    const QString segment = project.Recording.ArrFileName[1].FileName;
    PutFile(segment, "damaged");
    EXPECT_THROW(Convert(project), std::runtime_error);
    EXPECT_EQ(FolderEntries(project.Recording.Folder()), entries);
}

}  // namespace
}  // namespace vidomir::test
