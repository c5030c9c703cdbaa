#include "project/video/preview_engine.h"

#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

class PreviewEngine : public testing::Test {
protected:
    PreviewEngine() {
        QObject::connect(&Engine, &TPreviewEngine::FrameReady, [this](const QImage& frame) {
            Shown.push_back(FrameNumberOf(frame));
            ShownAt.push_back(Engine.Position());
        });
        QObject::connect(&Engine, &TPreviewEngine::Started, [this] { Events << "started"; });
        QObject::connect(&Engine, &TPreviewEngine::OutroApproaching, [this] { Events << "outro"; });
        QObject::connect(&Engine, &TPreviewEngine::Ended, [this] { Events << "ended"; });
        QObject::connect(&Engine, &TPreviewEngine::Failed, [this](const QString& text) { Events << text; });
    }

    void Open(const TProjectOptions& options) {
        Project = MakeProject(options);
        Engine.OpenRecordingForPreview(Project.Recording);
        ASSERT_EQ(SettledFrame(), 0);
    }

    int SettledFrame() {
        EXPECT_TRUE(WaitUntil([this] { return !Engine.Seeking(); }));
        return FrameNumberOf(Engine.Frame());
    }

    int FrameAt(double time) {
        Engine.SeekPreview(time);
        return SettledFrame();
    }

    bool WaitFor(const QString& event) {
        return WaitUntil([&] { return Events.contains(event); });
    }

    TProjectState Project;
    std::vector<int> Shown;
    std::vector<double> ShownAt;
    QStringList Events;
    TPreviewEngine Engine;
};

TEST_F(PreviewEngine, SeeksToTheRightPictureAcrossSegments) {
    Open({.SegmentSeconds = {1.3, 2, 0.9}});
    const std::tuple<double, int, int> cases[] = {{0.55, 5, 0}, {1.3, 13, 1}, {4.0, 40, 2}, {1.29, 12, 0},
                                                  {3.0, 30, 1}, {2.0, 20, 1}, {99, 41, 2},  {-1, 0, 0}};
    for (const auto& [time, number, item] : cases) {
        EXPECT_EQ(FrameAt(time), number);
        EXPECT_EQ(Engine.PlayItem(), item);
        EXPECT_DOUBLE_EQ(Engine.Position(), std::clamp(time, 0.0, 4.2));
    }
    EXPECT_THAT(Events, testing::IsEmpty());
}

TEST_F(PreviewEngine, OfABurstOfSeeksOnlyTheLastIsShown) {
    Open({.SegmentSeconds = {2, 2, 2}});
    Shown.clear();
    for (int i = 0; i < 200; ++i)
        Engine.SeekPreview(i * 37 % 60 / 10.0);
    Engine.SeekPreview(3.3);
    SettledFrame();
    EXPECT_THAT(Shown, ElementsAre(33));
}

TEST_F(PreviewEngine, PlaysThroughAllSegmentsInRealTimeAndAgain) {
    for (const auto& segments : {std::vector{0.8}, {0.4, 0.4}, {0.3, 0.2, 0.3}}) {
        Open({.SegmentSeconds = segments});
        for (int pass = 0; pass < 2; ++pass) {
            Events.clear();
            Shown.clear();
            ShownAt.clear();
            const auto start = std::chrono::steady_clock::now();
            Engine.SeekPreview(0);
            Engine.Run();
            ASSERT_TRUE(WaitFor("ended"));
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
            EXPECT_FALSE(Engine.Running());
            EXPECT_DOUBLE_EQ(Engine.Position(), 0.8);
            // A loaded machine may drop frames, but none comes early or out of order.
            EXPECT_TRUE(std::ranges::is_sorted(Shown));
            EXPECT_EQ(Shown.back(), 7);
            for (size_t i = 0; i < Shown.size(); ++i)
                EXPECT_GE(ShownAt[i], Shown[i] / 10.0 - 1e-6);
        }
    }
}

TEST_F(PreviewEngine, PauseHoldsTheClockAndASeekKeepsRunning) {
    Open({.SegmentSeconds = {30, 30}});
    Engine.Run();
    ASSERT_TRUE(WaitUntil([this] { return Shown.back() >= 2; }));
    Engine.SeekPreview(31);
    ASSERT_TRUE(WaitUntil([this] { return Shown.back() > 310; }));
    EXPECT_THAT(Events, ElementsAre("started", "started"));

    Engine.Pause();
    const double position = Engine.Position();
    EXPECT_FALSE(WaitUntil([&] { return Engine.Position() != position; }, std::chrono::milliseconds(250)));

    // Sound must not start for a run that is already over.
    Events.clear();
    Engine.Run();
    Engine.Pause();
    FrameAt(1);
    EXPECT_THAT(Events, testing::IsEmpty());
}

TEST_F(PreviewEngine, BlendsTheSlidesByTheTimeOnTheWholeTimeline) {
    Open({.Video = {.Rate = 20}, .SegmentSeconds = {2, 2, 2}, .IntroSec = 3, .OutroSec = 3});
    const auto lowerHalf = [this](double time) {
        FrameAt(time);
        return Engine.Frame().pixel(80, 80);
    };
    Engine.SetSlides({Project.FirstBMP.Frame, Project.SecondBMP.Frame, 0, 5});
    EXPECT_TRUE(WaitUntil([this] { return Engine.Frame().pixel(80, 80) == kIntroColor; })) << "without a seek";

    EXPECT_EQ(lowerHalf(0.25), qRgb(0x78, 0x64, 0x32));
    for (const double time : {0.5, 2.0, 4.0})
        EXPECT_EQ(lowerHalf(time), kFrameColor) << time;
    EXPECT_EQ(lowerHalf(4.25), qRgb(0x28, 0x64, 0x82));
    EXPECT_EQ(lowerHalf(4.5), kOutroColor);
}

using PreviewEngineInRealTime = PreviewEngine;

TEST_F(PreviewEngineInRealTime, EndsAtTheStopPositionAfterAnnouncingTheOutro) {
    Open({.SegmentSeconds = {2, 3}, .OutroSec = 1});
    Engine.SetSlides({.SecondBMP = Project.SecondBMP.Frame, .CutEnd = 3});
    Engine.SetStopPosition(3);
    Engine.SeekPreview(0.3);
    Engine.Run();
    ASSERT_TRUE(WaitFor("ended"));
    EXPECT_THAT(Events, ElementsAre("started", "outro", "ended"));
    EXPECT_DOUBLE_EQ(Engine.Position(), 3);
    EXPECT_EQ(Engine.Frame().pixel(80, 80), kOutroColor);
}

TEST_F(PreviewEngine, ReportsASegmentThatIsGoneAndGoesOnWhenItIsBack) {
    Project = MakeProject({.SegmentSeconds = {0.3, 0.3, 0.3}});
    const QString second = Project.Recording.ArrFileName[1].FileName;
    ASSERT_TRUE(QFile::rename(second, second + ".away"));
    Engine.OpenRecordingForPreview(Project.Recording);
    const QString message = "Не удается прорендерить файл\r\nИмя ошибки: VFW_E_NOT_FOUND";

    EXPECT_EQ(FrameAt(0.7), 7);
    FrameAt(0.4);
    EXPECT_THAT(Events, ElementsAre(message));
    EXPECT_EQ(FrameAt(0.1), 1);

    ASSERT_TRUE(QFile::rename(second + ".away", second));
    Engine.Run();
    ASSERT_TRUE(WaitFor("ended"));
    EXPECT_EQ(Shown.back(), 8);
}

TEST_F(PreviewEngine, NothingIsHeardAfterClosing) {
    Open({});
    Shown.clear();
    Engine.SeekPreview(1);
    Engine.Run();
    Engine.Close();
    Engine.Run();
    Engine.SeekPreview(2);
    EXPECT_FALSE(WaitUntil([this] { return !Shown.empty() || !Events.isEmpty(); }, std::chrono::milliseconds(250)));
    EXPECT_FALSE(Engine.IsOpen() || Engine.Running() || Engine.Seeking());
}

}  // namespace
}  // namespace vidomir::test
