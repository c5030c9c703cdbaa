// The encode task that writes the project's pictures, and a ready sound file with them. It serves the export
// and the DVD title alike.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include "export/pipeline/conversion_events.h"
#include "export/pipeline/frame_composition.h"
#include "export/pipeline/refusal.h"
#include "platform/media/encoder.h"
#include "platform/media/input_adapters.h"

namespace vidomir {

// Use one object for one task. The project outlives it.
class TVideoTask {
public:
    TVideoTask(const TProjectState& project, const TOutputOptions& options, TConversionEvents events = {});

    // Opens the inputs and creates the output file. The sound file's name may be empty.
    std::optional<TRefusal> SetUp(const QString& soundFile, const QString& outputFile);
    // The same with a sound of another input format.
    std::optional<TRefusal> SetUp(const QString& soundName, const QString& soundFormat, const QString& outputFile);
    // The same with silence for the sound, to learn of a refusal before the sound is made.
    std::optional<TRefusal> Rehearse(bool withSound, const QString& outputFile);
    QString DescribeInputs() const { return FEncoder.DescribeInputs(0); }
    // Scales the slides and starts reading the recording now, for a caller that has other work to do before
    // Run(). Without it, that happens at the first picture asked for.
    void ReadAhead();

    // Blocks. False when it was stopped; throws when it failed.
    bool Run(std::stop_token stop);
    // Whether the run asked for a picture and never got one.
    bool FailedAtFirstFrame();

    // Called with the number of every composed frame, on the thread of the piece that composed it.
    std::function<void(qint64)> OnFrame;

private:
    // The composition of a piece of the video, which starts at that time.
    TFrameComposition& Composition(int piece, qint64 fromUs);
    int FIAReadFrameCanvas(TFrameCanvas& canvas, const TInputFrameInfo& frame);
    void FFEncoderProgress(const TProgressInfo& progress);
    bool PreviewIsDue();

    const TProjectState& FProject;
    const TFrameLayout FLayout;
    const TOutputOptions FOptions;
    const TConversionEvents FEvents;

    std::stop_token FStop;
    // The encoder may read the video in pieces at once, each on a thread of its own, which alone uses its
    // composition.
    std::mutex FCompositionsMutex;
    std::map<int, TFrameComposition> FCompositions;
    std::atomic<qint64> FFramesComposed = 0;
    std::atomic<std::chrono::steady_clock::rep> FNextPreview = 0;
    // The run's own.
    int FPercent = 0;

    TFrameInputAdapter FIA;
    TWaveInputAdapter FSilence;
    TFFEncoder FEncoder;
};

}  // namespace vidomir
