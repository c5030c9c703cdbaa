#include "export/pipeline/video_task.h"

#include "common/texts.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr QSize kUsualSize{640, 480};
constexpr std::chrono::seconds kPreviewInterval{1};

TFrameLayout LayoutOf(const TOutputOptions& options) {
    const QSize size = ParseSizeText(options.FrameSize);
    return {
        {size.width() > 0 ? size.width() : kUsualSize.width(), size.height() > 0 ? size.height() : kUsualSize.height()},
        options.FrameAspectRatio};
}

QSize SizeVideo(const TFrameLayout& layout) {
    const auto even = [](int side) { return side % 2 == 0 || side == INT_MAX ? side : side + 1; };
    return {even(layout.Size.width()), even(layout.Size.height())};
}

TOutputOptions TaskOptions(TOutputOptions options, const TFrameLayout& layout, const TProjectState& project) {
    options.FrameSize = FormatSizeText(SizeVideo(layout));
    options.TimeLength = project.TotalLengthSec() * kMicrosPerSecond;
    return options;
}

// Spares the user a conversion that could only fail when it gets there.
std::optional<TRefusal> CheckRecording(const TProjectState& project) {
    if (project.Recording.ArrFileName.empty() || project.TotalLengthSec() <= 0)
        return TRefusal{TRefusal::TOf::Input, "В проекте нет видео."};
    for (const TRecFile& segment :
         SegmentsWithin(project.Recording, project.CutBegin * kMicrosPerSecond, project.CutEnd * kMicrosPerSecond)) {
        if (!FileExists(segment.FileName))
            return TRefusal{TRefusal::TOf::Input, QString("Не найден файл записи \"%1\".").arg(segment.FileName)};
    }
    return std::nullopt;
}

}  // namespace

TVideoTask::TVideoTask(const TProjectState& project, const TOutputOptions& options, TConversionEvents events)
    : FProject(project),
      FLayout(LayoutOf(options)),
      FOptions(TaskOptions(options, FLayout, project)),
      FEvents(std::move(events)) {
    FIA.OnReadHeader = [this] { FEvents.Log("FrameInput read header"); };
    FIA.OnReadFrameCanvas = std::bind_front(&TVideoTask::FIAReadFrameCanvas, this);
    FIA.OnReadClose = [this] { FEvents.Log("FrameInput read close"); };
    FIA.OnPieceStarts = [this] { return TFrameComposition::PieceStarts(FProject); };
    FIA.OnPieceClose = [this](int piece) {
        std::unique_lock lock(FCompositionsMutex);
        auto done = FCompositions.extract(piece);
        // Its reader is joined out of the lock, which the other pieces need meanwhile.
        lock.unlock();
    };
    FEncoder.OnProgress = std::bind_front(&TVideoTask::FFEncoderProgress, this);
}

std::optional<TRefusal> TVideoTask::SetUp(const QString& soundFile, const QString& outputFile) {
    return SetUp(soundFile, {}, outputFile);
}

std::optional<TRefusal> TVideoTask::Rehearse(bool withSound, const QString& outputFile) {
    return SetUp(withSound ? FSilence.InputName() : QString(), kWaveInputFormat, outputFile);
}

std::optional<TRefusal> TVideoTask::SetUp(const QString& soundName, const QString& soundFormat,
                                          const QString& outputFile) {
    if (auto refusal = CheckRecording(FProject))
        return refusal;
    const QString frames = FIA.InputName(TFrameComposition::RateFor(FProject.Recording), SizeVideo(FLayout));
    const int task = FEncoder.AddTask(frames, {.ForceFormat = kFrameInputFormat});
    if (task < 0 || (!soundName.isEmpty() && !FEncoder.AddInputFile(task, soundName, {.ForceFormat = soundFormat})))
        return TRefusal{TRefusal::TOf::Input, FEncoder.LastErrMsg()};
    if (!FEncoder.SetOutputFile(task, outputFile, FOptions))
        return TRefusal{TRefusal::TOf::Output, FEncoder.LastErrMsg()};
    return std::nullopt;
}

bool TVideoTask::Run(std::stop_token stop) {
    FEvents.LogApart("***Can do convert.");
    FStop = stop;
    const TTerminateInfo end = FEncoder.Run(stop);
    if (end.Exception)
        Fail(end.ExceptionMsg);
    if (end.Finished)
        FEvents.Progress(FPercent = 100);
    return end.Finished;
}

void TVideoTask::ReadAhead() {
    Composition(0, 0);
}

bool TVideoTask::FailedAtFirstFrame() {
    const std::lock_guard lock(FCompositionsMutex);
    return !FCompositions.empty() && FFramesComposed == 0;
}

TFrameComposition& TVideoTask::Composition(int piece, qint64 fromUs) {
    const std::lock_guard lock(FCompositionsMutex);
    const auto found = FCompositions.find(piece);
    if (found != FCompositions.end())
        return found->second;
    return FCompositions.try_emplace(piece, FProject, FLayout, fromUs).first->second;
}

int TVideoTask::FIAReadFrameCanvas(TFrameCanvas& canvas, const TInputFrameInfo& frame) {
    if (frame.TimeStamp >= FOptions.TimeLength)
        return kNoMoreFrames;
    // Not sooner, since a target without pictures asks for none.
    TFrameComposition& composition = Composition(frame.Piece, frame.TimeStamp);
    // Lets the reader use the last picture's memory again.
    canvas = {};
    canvas = composition.Compose(frame.TimeStamp, FStop);
    ++FFramesComposed;

    if (OnFrame)
        OnFrame(frame.FrameNumber);
    if (FEvents.OnPreview && !FStop.stop_requested() && PreviewIsDue())
        FEvents.OnPreview(composition.Flatten(canvas));
    return kFrameGiven;
}

// Whichever piece comes first after the interval shows its frame.
bool TVideoTask::PreviewIsDue() {
    const auto now = std::chrono::steady_clock::now();
    auto due = FNextPreview.load();
    return now.time_since_epoch().count() >= due &&
           FNextPreview.compare_exchange_strong(due, (now + kPreviewInterval).time_since_epoch().count());
}

// The whole is shown only once the file is complete: its last bytes, or its end, may still fail to be written.
void TVideoTask::FFEncoderProgress(const TProgressInfo& progress) {
    const int percent = Round(100.0 * double(progress.CurrentDuration) / double(progress.TotalDuration));
    if (percent > FPercent)
        FEvents.Progress(FPercent = std::min(percent, 99));
}

}  // namespace vidomir
