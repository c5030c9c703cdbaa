// preview_bench PROJECT: the speed of the frame grabber beside ffmpeg's, and how the preview seeks and changes
// segments.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/system/errors.h"
#include "project/document/project_io.h"
#include "project/video/frame_grabber.h"
#include "project/video/preview_engine.h"

namespace vidomir {
namespace {

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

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
    const double ffmpegMs = BestOfThree([&] {
        if (QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-i", "file:" + segment, "-f", "null", "-"}) != 0)
            Fail("ffmpeg failed");
    });
    std::printf(
        "grabber: %d frames (%d different, in %zu buffers) in %.0f ms; ffmpeg %.0f ms; ratio %.2f (limit 1.5)\n",
        frames, pictures, buffers.size(), grabberMs, ffmpegMs, grabberMs / ffmpegMs);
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
    std::ranges::sort(singleMs);
    std::printf("seek: the picture comes after %.0f ms (median), %.0f ms (longest)\n", singleMs[kSeeks / 2],
                singleMs.back());

    int shown = 0;
    double longestCallMs = 0;
    QEventLoop pause;
    QObject::connect(&engine, &TPreviewEngine::SeekFinished, &pause, [&] { ++shown; });
    for (int i = 0; i < kSeeks; ++i) {
        QTimer::singleShot(kMouseInterval, &pause, &QEventLoop::quit);
        pause.exec();
        longestCallMs = std::max(longestCallMs, Milliseconds([&] { engine.SeekPreview(target(i)); }));
    }
    const double settleMs = Milliseconds([&] { WaitFor(engine, &TPreviewEngine::SeekFinished); });
    std::printf("burst of %d seeks: longest call %.3f ms, %d decoded to the end, the last %.0f ms after its call\n",
                kSeeks, longestCallMs, shown, settleMs);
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
        std::printf("boundary at %.1f s: no picture held longer than %.2f frame times (limit 2)\n", boundary,
                    longestSec * recording.FrameRate);
    }
}

void Measure(const QString& projectFile) {
    TRecording recording;
    const double openMs = Milliseconds([&] { recording = OpenProject(projectFile).Recording; });
    std::printf("%dx%d, %g frames a second, %zu files; opened in %.0f ms\n", recording.BitW, recording.BitH,
                recording.FrameRate, recording.ArrFileName.size(), openMs);
    MeasureGrabber(recording.ArrFileName.front().FileName);

    TPreviewEngine engine;
    engine.OpenRecordingForPreview(recording);
    MeasureSeeks(engine, static_cast<double>(recording.DurationUs()) / kMicrosPerSecond);
    MeasureBoundary(engine, recording);
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: preview_bench PROJECT\n", stderr);
        return 2;
    }
    try {
        vidomir::Measure(QCoreApplication::arguments()[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
