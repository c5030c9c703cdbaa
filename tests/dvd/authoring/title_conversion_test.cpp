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

TEST(TitleConversion, JoinsAllTheMusicThatThereIsAndTouchesNoOtherFile) {
    TProjectState project = MakeProject({.RecordedSound = true, .MusicSeconds = {1, 1}});
    const TSoundParams first = project.AudioList[0];
    const TSoundParams second = project.AudioList[1];
    const QString folder = project.Recording.Folder();
    const QStringList usersFiles{PutFile(folder + "AudioFile.mp3", "the user's"),
                                 PutFile(first.FileName + ".mp3", "the user's")};
    QStringList entries = FolderEntries(folder) << "Temp.dvd";
    entries.sort();

    project.AudioList = {first, {folder + "gone.mp3", 1000, 0, 1000}, second, {first.FileName, 1000, 500, 1000}};
    TSound sound = DecodeSound(Convert(project));
    EXPECT_NEAR(sound.Onset(MusicToneHz(1), kToneAmplitude), 1, 0.01);
    EXPECT_NEAR(sound.Onset(MusicToneHz(0), kToneAmplitude, 1.5), 2, 0.01);
    EXPECT_LT(sound.Level(MusicToneHz(0), 2.6, 2.9) + sound.Level(RecordedToneHz(3), 3.1, 3.9), 0.01);
    EXPECT_EQ(FolderEntries(folder), entries);
    for (const QString& file : usersFiles)
        EXPECT_EQ(FileContent(file), "the user's");

    project.AudioList = {first, second, first, second, first};
    project.CutEnd = 3;
    EXPECT_NEAR(DecodeSound(Convert(project)).Seconds(), 3, 0.05);

    // A file that was never trimmed is heard whole.
    project.AudioList = {{second.FileName, second.Duration, -1, -1}, first};
    sound = DecodeSound(Convert(project));
    EXPECT_NEAR(sound.Onset(MusicToneHz(1), kToneAmplitude), 0, 0.01);
    EXPECT_NEAR(sound.Onset(MusicToneHz(0), kToneAmplitude), 1, 0.01);
}

TEST(TitleConversion, AShortRecordedSoundGivesSilenceAndNoneGivesNoTrack) {
    TProjectState project = MakeProject({.SegmentSeconds = {2}, .RecordedSound = true});
    const QByteArray recorded = FileContent(WriteTone(project.AudioFileName, 500, 0.5));
    const TSound sound = DecodeSound(Convert(project));
    EXPECT_NEAR(sound.Seconds(), 2, 0.05);
    EXPECT_LT(sound.Level(500, 0, 0.5), 0.001);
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
    for (const QString& file : {project.Recording.ArrFileName[1].FileName, project.AudioList[0].FileName}) {
        const QByteArray content = FileContent(file);
        PutFile(file, "damaged");
        EXPECT_THROW(Convert(project), std::runtime_error) << file;
        EXPECT_EQ(FolderEntries(project.Recording.Folder()), entries);
        PutFile(file, content);
    }
}

}  // namespace
}  // namespace vidomir::test
