#include "dvd/authoring/image_to_avi.h"

#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QSize kSize{160, 96};
const TOutputOptions kOptions{.AudioCodec = "libmp3lame",
                              .AudioChannels = 2,
                              .AudioSampleRate = 44100,
                              .AudioBitrate = 128000,
                              .VideoCodec = "mpeg4",
                              .FrameRate = "10",
                              .FrameSize = "160х96",
                              .VideoBitrate = 500000};

TEST(ImageToAvi, StillPictureGetsItsSoundsJoinedCutAndFaded) {
    const QString sounds = NewFolder();
    const QString list =
        WriteTone(sounds + "a.wav", 1000, 2) + "\r\n" + sounds + "missing.wav\n" + WriteTone(sounds + "b.wav", 2000, 9);
    const QString folder = NewFolder();
    TImage2Avi maker;
    maker.SetFaderUp(1000);
    maker.SetFaderDown(1000);
    ASSERT_TRUE(maker.StartConvertFromBitmap(list, folder + "clip.avi", kOptions, NumberedFrame(77, kSize), 4000));

    EXPECT_THAT(FolderEntries(folder), ElementsAre("clip.avi"));
    const std::vector<QImage> frames = DecodeFrames(folder + "clip.avi");
    ASSERT_EQ(frames.size(), 40u);
    EXPECT_EQ(FrameNumberOf(frames.back()), 77);
    const TSound sound = DecodeSound(folder + "clip.avi");
    EXPECT_NEAR(sound.Seconds(), 4, 0.1);
    EXPECT_NEAR(sound.Level(1000, 0.4, 0.6), kToneAmplitude / 2, 0.03);
    EXPECT_NEAR(sound.Level(1000, 1.2, 1.8), kToneAmplitude, 0.03);
    EXPECT_NEAR(sound.Level(2000, 2.2, 2.8), kToneAmplitude, 0.03);
    EXPECT_NEAR(sound.Level(2000, 3.4, 3.6), kToneAmplitude / 2, 0.03);
}

TEST(ImageToAvi, SequenceShowsEachPictureOnceAndEndsWithItsDuration) {
    const QString video = NewFolder() + "clip.avi";
    TImage2Avi maker;
    maker.StartConvert(WriteTone(NewFolder() + "a.wav", 1000, 2), video, kOptions, 500);
    int added = 0;
    while (added < 100 && maker.AddImage(NumberedFrame(added, kSize)))
        ++added;
    ASSERT_TRUE(maker.FinishConvert());

    std::vector<int> numbers;
    for (const QImage& frame : DecodeFrames(video))
        numbers.push_back(FrameNumberOf(frame));
    EXPECT_THAT(numbers, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_NEAR(DecodeSound(video).Level(1000, 0.1, 0.4), kToneAmplitude, 0.03);
}

TEST(ImageToAvi, StopAndFailureLeaveNothing) {
    const QString folder = NewFolder();
    const QImage picture = NumberedFrame(1, kSize);
    TImage2Avi maker;
    maker.StartConvert(WriteTone(NewFolder() + "a.wav", 1000, 2), folder + "clip.avi", kOptions, 60'000);
    ASSERT_TRUE(maker.AddImage(picture));
    maker.Stop();
    EXPECT_FALSE(maker.FinishConvert());

    TOutputOptions noSize = kOptions;
    noSize.FrameSize = "160";
    EXPECT_THAT([&] { maker.StartConvertFromBitmap({}, folder + "clip.avi", noSize, picture, 1000); },
                testing::ThrowsMessage<std::runtime_error>("Ошибка создания видео потока!"));
    const QString noSound = PutFile(NewFolder() + "song.mp3", "no sound");
    EXPECT_THROW(maker.StartConvertFromBitmap(noSound, folder + "clip.avi", kOptions, picture, 1000),
                 std::runtime_error);
    EXPECT_THAT(FolderEntries(folder), IsEmpty());
}

}  // namespace
}  // namespace vidomir::test
