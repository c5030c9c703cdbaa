#include "app/playback/timeline.h"

#include <algorithm>

#include "platform/system/rounding.h"

namespace vidomir {

TTimeline TTimeline::Of(const TProjectState& project, TTimelineKind kind) {
    if (kind == TTimelineKind::Recording)
        return {0, project.Recording.DurationSec()};
    return {project.CutBegin, project.CutEnd, project.FirstBMP.LengthSec(), project.SecondBMP.LengthSec()};
}

qint64 TTimeline::Step() const {
    return std::max<qint64>(1, Round<qint64>(Length() / 10.0));
}

TPhase TTimeline::PhaseAt(double position) const {
    if (IntroSec > 0 && position < VideoBegin())
        return TPhase::Intro;
    return OutroSec > 0 && position >= VideoEnd() ? TPhase::Outro : TPhase::Video;
}

double TTimeline::RecordingTimeAt(double position) const {
    return std::clamp<double>(position - IntroSec, CutBegin, CutEnd);
}

}  // namespace vidomir
