// What the position bar spans, and what is on the screen at each of its points.
#pragma once

#include "project/document/project_state.h"

namespace vidomir {

enum class TTimelineKind {
    // The whole recording, for trimming.
    Recording,
    // The video as it will be exported: intro, cut and outro, counted from the cut's begin.
    Project,
};

enum class TPhase { Intro, Video, Outro };

// All values are seconds.
struct TTimeline {
    // The part of the recording that is played.
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;
    int IntroSec = 0;
    int OutroSec = 0;

    static TTimeline Of(const TProjectState& project, TTimelineKind kind);

    qint64 Min() const { return CutBegin; }
    qint64 VideoBegin() const { return CutBegin + IntroSec; }
    qint64 VideoEnd() const { return CutEnd + IntroSec; }
    qint64 Max() const { return VideoEnd() + OutroSec; }
    qint64 Length() const { return Max() - Min(); }
    // How far the back and next buttons move.
    qint64 Step() const;

    TPhase PhaseAt(double position) const;
    // The recording stands at the cut's ends while a slide shows.
    double RecordingTimeAt(double position) const;
};

}  // namespace vidomir
