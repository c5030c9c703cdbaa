// The picture at any time of a recording, with the following segment opened in advance.
#pragma once

#include <optional>
#include <thread>

#include "platform/media/video_source.h"
#include "project/document/recording.h"

namespace vidomir {

// A frame slot; the times are on the recording's timeline.
struct TTimedFrame {
    TVideoFrame Frame;
    qint64 StartUs = 0;
    qint64 EndUs = 0;
};

// Keeps two sets: one is read, the other is prepared on a thread of its own, so that a change of segment only
// exchanges them. A damaged stretch shows the last good picture. For one thread at a time.
class TTimelineReader {
public:
    explicit TTimelineReader(TRecording recording) : FRecording(std::move(recording)) {}

    // Nothing when `abandon` said yes first. Throws, with a text fit for the user, when the segment does not open.
    std::optional<TTimedFrame> FrameAt(qint64 timeUs, const std::function<bool()>& abandon);

private:
    struct TSet {
        int PlayItem = -1;
        TVideoSource Source;
    };

    TVideoOpenResult Build(TSet& set, int playItem) const;
    void MakeCurrent(int playItem);
    void PrepareFollowing();

    const TRecording FRecording;
    TSet FCurrent;
    // The segment that the preparation was started for.
    int FPreparedItem = -1;
    // Belongs to FPrepareGraphThread until that is joined.
    TSet FOther;
    std::jthread FPrepareGraphThread;
};

}  // namespace vidomir
