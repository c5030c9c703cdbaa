// preview_bench PROJECT: the speed of the frame grabber beside ffmpeg's, and how the preview seeks and changes
// segments.
#include <set>

#include "bench.h"
#include "project/document/project_io.h"
#include "project/video/frame_grabber.h"
#include "project/video/preview_engine.h"

namespace vidomir {
namespace {

double BestOfThree(const std::function<void()>& work) {
    return std::min({Milliseconds(work), Milliseconds(work), Milliseconds(work)});
}

void WaitFor(TPreviewEngine& engine, void (TPreviewEngine::*signal)()) {
    QEventLoop loop;
    QObject::connect(&engine, signal, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &TPreviewEngine::Failed, &loop, [&] { loop.exit(1); });
    if (loop.exec() != 0)
        Fail("The recording does not play");
}

void MeasureGrabber(const QString& segment) {
    int frames = 0;
    int pictures = 0;
    std::set<const uchar*> buffers;
    const double grabberMs = BestOfThree([&] {
        TFrameGrabber grabber;
        quint64 lastPicture = 0;
        frames = pictures = 0;
        buffers.clear();
        const auto count = [&](const TVideoFrame& frame, double) {
            ++frames;
            buffers.insert(frame.ScanLine(0));
            pictures += std::exchange(lastPicture, frame.PictureId()) != frame.PictureId();
        };
        if (!grabber.Open(segment) || !grabber.GetFrames(false, 0, grabber.FramesCount(), count))
            Fail(grabber.LastError());
    });
    const double ffmpegMs = BestOfThree([&] { RunFfmpeg({"-i", "file:" + segment, "-f", "null", "-"}); });
    ReportFigure("reading a segment / ffmpeg", grabberMs / ffmpegMs, 1.5,
                 QString::asprintf("%.0f ms / %.0f ms; %d frames, %d different, in %zu buffers", grabberMs, ffmpegMs,
                                   frames, pictures, buffers.size()));
}

void MeasureSeeks(TPreviewEngine& engine, double lengthSec) {
    constexpr int kSeeks = 50;
    constexpr std::chrono::milliseconds kMouseInterval{2};
    const auto target = [&](int i) { return lengthSec * (i * 17 % kSeeks + 0.5) / kSeeks; };

    std::vector<double> singleMs;
    for (int i = 0; i < kSeeks; ++i) {
        singleMs.push_back(Milliseconds([&] {
            engine.SeekPreview(target(i));
            WaitFor(engine, &TPreviewEngine::SeekFinished);
        }));
    }

    int shown = 0;
    double longestCallMs = 0;
    const QObject listener;
    QObject::connect(&engine, &TPreviewEngine::SeekFinished, &listener, [&] { ++shown; });
    for (int i = 0; i < kSeeks; ++i) {
        RunEventsFor(kMouseInterval);
        longestCallMs = std::max(longestCallMs, Milliseconds([&] { engine.SeekPreview(target(i)); }));
    }
    WaitFor(engine, &TPreviewEngine::SeekFinished);
    ReportFigure("longest call of a seek, ms", longestCallMs, kMouseInterval.count(),
                 QString::asprintf("the picture follows in %.0f ms (median), %.0f (longest)", Percentile(singleMs, 50),
                                   Percentile(singleMs, 100)));
    // One that lands on a key frame may be through before the next is asked for.
    ReportFigure(QString("seeks of a burst of %1 decoded to the end").arg(kSeeks), shown, kSeeks / 10);
}

// A screen that stands still sends no pictures, so the figure needs a recording that moves around the boundary.
void MeasureBoundary(TPreviewEngine& engine, const TRecording& recording) {
    constexpr double kMarginSec = 0.5;
    for (const TRecFile& segment : recording.ArrFileName) {
        if (segment.Index == 0)
            continue;
        const double boundary = static_cast<double>(segment.StartPos) / kMicrosPerSecond;
        engine.SeekPreview(boundary - kMarginSec);
        WaitFor(engine, &TPreviewEngine::SeekFinished);

        double shownAt = engine.Position();
        double longestSec = 0;
        const QObject listener;
        QObject::connect(&engine, &TPreviewEngine::FrameReady, &listener, [&] {
            const double now = engine.Position();
            longestSec = std::max(longestSec, now - std::exchange(shownAt, now));
        });
        engine.SetStopPosition(boundary + kMarginSec);
        engine.Run();
        WaitFor(engine, &TPreviewEngine::Ended);
        ReportFigure(QString("frame times a picture is held at boundary %1").arg(segment.Index),
                     longestSec * recording.FrameRate, 2);
    }
}

void Measure() {
    QCommandLineParser arguments;
    ParseArguments(arguments, {{"PROJECT", "The project file."}});
    const TRecording recording = OpenProject(arguments.positionalArguments()[0]).Recording;
    MeasureGrabber(recording.ArrFileName.front().FileName);

    TPreviewEngine engine;
    engine.OpenRecordingForPreview(recording);
    MeasureSeeks(engine, static_cast<double>(recording.DurationUs()) / kMicrosPerSecond);
    MeasureBoundary(engine, recording);
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    return vidomir::RunWithoutWindow(argc, argv, vidomir::Measure);
}
