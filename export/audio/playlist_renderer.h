// Computes the samples of a playlist: its clips in their windows, with their silences, fades and volumes.
#pragma once

#include "export/audio/track_list.h"
#include "platform/media/audio_reader.h"

namespace vidomir {

class TPlaylistRenderer {
public:
    // A clip that reaches past the given length is cut there and fades out before it.
    TPlaylistRenderer(const TTrackList& clips, qint64 durationMs);

    // The next samples, in kMixFormat. Silence stands for a file that cannot be read or ends early, and
    // follows the last clip without end.
    void Render(std::span<qint16> samples);

private:
    // Frames on the playlist's timeline.
    struct TClip {
        TBassTrack Track;
        qint64 Start = 0;
        qint64 End = 0;
    };

    void RenderClip(const TClip& clip, qint64 from, std::span<qint16> samples);

    std::vector<TClip> FClips;
    size_t FIndexAudio = 0;
    std::unique_ptr<TAudioReader> FReader;
    qint64 FPosition = 0;
};

}  // namespace vidomir
