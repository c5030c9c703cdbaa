#include "project/video/timeline_reader.h"

#include <algorithm>

#include "platform/system/errors.h"
#include "project/video/frame_grabber.h"

namespace vidomir {

std::optional<TTimedFrame> TTimelineReader::FrameAt(qint64 timeUs, const std::function<bool()>& abandon) {
    const TRecFile& segment = FRecording.ArrFileName[FRecording.SegmentAt(timeUs)];
    if (FCurrent.PlayItem != segment.Index)
        MakeCurrent(segment.Index);

    const TVideoInfo& info = FCurrent.Source.Info();
    const qint64 slot = std::clamp<qint64>(info.SlotAt(timeUs - segment.StartPos), 0, info.SlotCount - 1);
    if (!FCurrent.Source.MoveTo(slot, abandon))
        return std::nullopt;
    if (FPreparedItem < 0 && FRecording.ArrFileName.size() > 1)
        PrepareFollowing();

    const qint64 endUs = slot + 1 < info.SlotCount ? segment.StartPos + info.SlotStartUs(slot + 1) : segment.EndPos;
    return TTimedFrame{FCurrent.Source.Frame(), segment.StartPos + info.SlotStartUs(slot),
                       std::min(endUs, segment.EndPos)};
}

TVideoOpenResult TTimelineReader::Build(TSet& set, int playItem) const {
    if (set.PlayItem == playItem)
        return TVideoOpenResult::Opened;
    set.PlayItem = -1;
    const TVideoOpenResult result = set.Source.Open(FRecording.ArrFileName[playItem].FileName);
    if (result == TVideoOpenResult::Opened)
        set.PlayItem = playItem;
    return result;
}

// A preparation that is late is waited for; one that failed, or was for another segment, is made up for here.
void TTimelineReader::MakeCurrent(int playItem) {
    if (std::exchange(FPreparedItem, -1) != playItem)
        FPrepareGraphThread.request_stop();
    if (FPrepareGraphThread.joinable())
        FPrepareGraphThread.join();
    if (FOther.PlayItem == playItem)
        std::swap(FCurrent, FOther);
    if (const TVideoOpenResult result = Build(FCurrent, playItem); result != TVideoOpenResult::Opened)
        Fail(RenderFailureText(result));
}

// With two segments the other set has the right file already and is only wound back.
void TTimelineReader::PrepareFollowing() {
    FPreparedItem = (FCurrent.PlayItem + 1) % static_cast<int>(FRecording.ArrFileName.size());
    FPrepareGraphThread = std::jthread([this, playItem = FPreparedItem](std::stop_token stop) {
        try {
            if (Build(FOther, playItem) == TVideoOpenResult::Opened)
                FOther.Source.MoveTo(0, [&] { return stop.stop_requested(); });
        } catch (const std::exception&) {
            FOther = {};
        }
    });
}

}  // namespace vidomir
