// The encode task that writes the project's pictures, and a ready sound file with them. It serves the export
// and the DVD title alike.
#pragma once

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
    // The same with silence for the sound, to learn of a refusal before the sound is made.
    std::optional<TRefusal> Rehearse(bool withSound, const QString& outputFile);
    QString DescribeInputs() const { return FEncoder.DescribeInputs(0); }
    // Scales the slides and starts reading the recording now, for a caller that has other work to do before
    // Run(). Without it, that happens at the first picture asked for.
    void ReadAhead();

    // Blocks. False when it was stopped; throws when it failed.
    bool Run(std::stop_token stop);
    // Whether the run asked for a picture and never got one.
    bool FailedAtFirstFrame() const { return FComposition && FFramesComposed == 0; }

    // Called with the number of every composed frame.
    std::function<void(qint64)> OnFrame;

private:
    std::optional<TRefusal> SetUp(const QString& soundName, const QString& soundFormat, const QString& outputFile);
    int FIAReadFrameCanvas(TFrameCanvas& canvas, const TInputFrameInfo& frame);
    void FFEncoderProgress(const TProgressInfo& progress);

    const TProjectState& FProject;
    const TFrameLayout FLayout;
    const TOutputOptions FOptions;
    const TConversionEvents FEvents;

    std::stop_token FStop;
    std::optional<TFrameComposition> FComposition;
    qint64 FFramesComposed = 0;
    std::chrono::steady_clock::time_point FNextPreview;
    int FPercent = 0;

    TFrameInputAdapter FIA;
    TWaveInputAdapter FSilence;
    TFFEncoder FEncoder;
};

}  // namespace vidomir
