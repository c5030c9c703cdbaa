#include "project/video/frame_grabber.h"

#include <numeric>
#include <random>
#include <set>

#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<int> Numbers(int first, int end) {
    std::vector<int> numbers(end - first);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

QString NumberedVideo(int count, const TVideoOptions& options = {}) {
    const QString fileName = NewFolder() + "запись.sp";
    WriteNumberedVideo(fileName, 0, count, options);
    return fileName;
}

std::optional<std::vector<int>> Grab(TFrameGrabber& grabber, bool newMode, qint64 start, qint64 end) {
    std::vector<int> numbers;
    const bool done = grabber.GetFrames(newMode, start, end, [&](const TVideoFrame& frame, double) {
        numbers.push_back(FrameNumberOf(frame.ToImage()));
    });
    return done ? std::optional(numbers) : std::nullopt;
}

TEST(FrameGrabber, ReportsTheFormatAndKeepsItsFileUntilClosed) {
    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(NumberedVideo(30, {.Size = {853, 481}, .Rate = 12})));
    EXPECT_TRUE(grabber.Open(NumberedVideo(5)));
    EXPECT_EQ(QSize(grabber.Width(), grabber.Height()), QSize(853, 481));
    EXPECT_EQ(grabber.FrameDuration(), 833'333);
    EXPECT_EQ(grabber.FramesCount(), 30);
    EXPECT_EQ(Grab(grabber, false, 28, 30), Numbers(28, 30));

    grabber.Close();
    EXPECT_EQ(grabber.Width() + grabber.Height() + grabber.FrameDuration() + grabber.FramesCount(), 0);
    EXPECT_FALSE(Grab(grabber, false, 0, 1));
}

TEST(FrameGrabber, DeliversExactlyTheRangeWhereverTheKeyFramesLie) {
    const struct {
        bool NewMode;
        qint64 Start, End;
        std::optional<std::vector<int>> Expected;
    } cases[] = {
        {false, -5, 3, Numbers(0, 3)},         {false, 75, 999, Numbers(75, 80)}, {false, 13, 19, Numbers(13, 19)},
        {false, 18, 20, Numbers(18, 20)},      {false, 23, 25, Numbers(23, 25)},  {false, 9, 9, Numbers(0, 0)},
        {false, 9, 8, std::nullopt},           {false, 81, 90, std::nullopt},     {true, 2, 7, Numbers(20, 70)},
        {true, 7, 1LL << 62, Numbers(70, 80)}, {true, 3, 2, std::nullopt},
    };
    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(NumberedVideo(80)));
    for (const auto& c : cases)
        EXPECT_EQ(Grab(grabber, c.NewMode, c.Start, c.End), c.Expected) << c.Start << ".." << c.End;
}

TEST(FrameGrabber, RepeatsTheScreenPressorPictureForEverySlotAndSaysThatItIsUnchanged) {
    using enum TScprSlot::TKind;
    constexpr QRgb kRed = 0xFFF01020, kBlue = 0xFF1020F0;
    const QString fileName = NewFolder() + "screen.sp";
    WriteScprVideo(fileName, {{EmptyChunk},
                              {KeyFrame, kRed},
                              {Unchanged},
                              {EmptyChunk},
                              {KeyFrame, kRed},
                              {KeyFrame, kBlue},
                              {Unchanged},
                              {EmptyChunk},
                              {EmptyChunk}});
    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(fileName));

    // The frames are kept past their callbacks, and past the grabber's closing.
    std::vector<TVideoFrame> frames;
    const auto keep = [&](const TVideoFrame& frame, double time) {
        EXPECT_DOUBLE_EQ(time, frames.size() / 10.0);
        frames.push_back(frame);
    };
    ASSERT_TRUE(grabber.GetFrames(false, 0, 99, keep)) << grabber.LastError();
    QRgb sought = 0;
    ASSERT_TRUE(grabber.GetFrames(false, 3, 4,
                                  [&](const TVideoFrame& frame, double) { sought = frame.ToImage().pixel(5, 5); }));
    EXPECT_EQ(sought, kRed);
    grabber.Close();

    std::vector<QRgb> colors;
    std::set<quint64> pictures;
    for (const TVideoFrame& frame : frames) {
        colors.push_back(frame.ToImage().pixel(159, 95));
        pictures.insert(frame.PictureId());
    }
    EXPECT_THAT(colors, ElementsAre(kBlack32, kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue));
    EXPECT_EQ(pictures.size(), 3u);
}

TEST(FrameGrabber, SeeksInAFileThatHasLostItsIndex) {
    const QString fileName = NumberedVideo(40);
    QByteArray content = FileContent(fileName);
    content.replace(content.lastIndexOf("idx1"), 4, "JUNK");
    PutFile(fileName, content);

    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(fileName));
    for (const int start : {35, 21, 29, 3})
        EXPECT_EQ(Grab(grabber, false, start, start + 2), Numbers(start, start + 2));
}

TEST(FrameGrabber, ReadsACodecWithReorderedFramesAndOtherColors) {
    const QString fileName = NewFolder() + "camera.sp";
    RunTool("ffmpeg", {"-v", "error", "-i", NumberedVideo(40), "-c:v", "libx264", "-pix_fmt", "yuv420p", "-bf", "2",
                       "-g", "12", "-f", "mp4", fileName});
    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(fileName));
    for (const int start : {0, 26, 11, 13, 37})
        EXPECT_EQ(Grab(grabber, false, start, 40), Numbers(start, 40));
}

TEST(FrameGrabber, ClosingFromTheCallbackEndsTheRun) {
    TFrameGrabber grabber;
    ASSERT_TRUE(grabber.Open(NumberedVideo(20)));
    std::vector<int> numbers;
    EXPECT_TRUE(grabber.GetFrames(false, 0, 20, [&](const TVideoFrame& frame, double) {
        grabber.Close();
        numbers.push_back(FrameNumberOf(frame.ToImage()));
    }));
    EXPECT_THAT(numbers, ElementsAre(0));
    EXPECT_FALSE(grabber.Opened());
}

TEST(FrameGrabber, RefusesWhatIsNoLocalVideoAndNamesTheReason) {
    const QString folder = NewFolder();
    WriteNumberedVideo(folder + "real.sp", 0, 5);
    QByteArray unknownCodec = FileContent(folder + "real.sp").replace("ZMBV", "QQQQ");
    const std::pair<QString, const char*> cases[] = {
        {folder + "missing.sp", "VFW_E_NOT_FOUND"},
        {"concat:" + folder + "real.sp", "VFW_E_NOT_FOUND"},
        {PutFile(folder + "empty.sp", {}), "VFW_E_UNKNOWN_FILE_TYPE"},
        {PutFile(folder + "list.sp", "ffconcat version 1.0\nfile real.sp\n"), "VFW_E_UNKNOWN_FILE_TYPE"},
        {WriteTone(folder + "sound.sp", 440, 0.5), "VFW_S_VIDEO_NOT_RENDERED"},
        {PutFile(folder + "codec.sp", unknownCodec), "VFW_E_UNSUPPORTED_STREAM"},
        {NumberedVideo(5, {.Rate = 1'000'000}), "VFW_E_INVALID_FILE_FORMAT"},
    };
    for (const auto& [fileName, name] : cases) {
        TFrameGrabber grabber;
        EXPECT_FALSE(grabber.Open(fileName)) << fileName;
        EXPECT_THAT(grabber.LastError().toStdString(), HasSubstr(name));
    }
}

TEST(FrameGrabber, FailsWhereTheFileBreaksOffInsteadOfFreezing) {
    // The first pictures are far larger than the empty chunks that follow, so a cut in them costs many slots.
    const QString fileName = NumberedVideo(600, {.KeyInterval = 1, .Hold = 100});
    const QByteArray content = FileContent(fileName);
    const qsizetype fourthPicture =
        content.indexOf("movi") + (content.lastIndexOf("idx1") - content.indexOf("movi")) / 2;
    for (const QByteArray& broken : {content.left(fourthPicture) + QByteArray(content.size() / 3, '\0'),
                                     QByteArray(content).replace(fourthPicture + 40, 60, QByteArray(60, '\x7F'))}) {
        TFrameGrabber grabber;
        ASSERT_TRUE(grabber.Open(PutFile(fileName, broken)));
        EXPECT_TRUE(Grab(grabber, false, 0, 150));
        EXPECT_FALSE(Grab(grabber, false, 0, 600));
        EXPECT_THAT(grabber.LastError().toStdString(), HasSubstr("поврежден"));
    }
}

TEST(FrameGrabber, SurvivesRandomDamage) {
    const QString fileName = NumberedVideo(24, {.Size = {48, 32}});
    const QByteArray content = FileContent(fileName);
    std::mt19937 random(7);
    int opened = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray damaged = round % 3 ? content : content.left(random() % content.size() + 1);
        for (int i = 0; i < 4; ++i)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        TFrameGrabber grabber;
        if (!grabber.Open(PutFile(fileName, damaged)))
            continue;
        ++opened;
        const QSize size = grabber.Info().Size;
        for (const int start : {10, 0})
            grabber.GetFrames(false, start, 24,
                              [&](const TVideoFrame& frame, double) { EXPECT_EQ(frame.Size(), size); });
    }
    EXPECT_GT(opened, 50);
}

}  // namespace
}  // namespace vidomir::test
