#include "export/audio/playlist_renderer.h"

#include <algorithm>

#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kChannels = kMixFormat.Channels;

// `distance` is from the silent end of the fade.
double FadeGain(qint64 distance, qint64 fadeFrames) {
    return distance < fadeFrames ? static_cast<double>(distance) / static_cast<double>(fadeFrames) : 1;
}

}  // namespace

TPlaylistRenderer::TPlaylistRenderer(const TTrackList& clips, qint64 durationMs) {
    qint64 endMs = 0;
    for (const TBassTrack& track : clips) {
        const qint64 startMs = endMs + std::clamp<qint64>(track.BeforeSilent, 0, durationMs - endMs);
        endMs = startMs + std::clamp<qint64>(track.GetDuration(), 0, durationMs - startMs);
        if (endMs > startMs && track.VolumeTrack > 0)
            FClips.push_back({track, kMixFormat.FramesOfMs(startMs), kMixFormat.FramesOfMs(endMs)});
    }
}

void TPlaylistRenderer::Render(std::span<qint16> samples) {
    std::ranges::fill(samples, 0);
    const qint64 blockEnd = FPosition + std::ssize(samples) / kChannels;
    for (; FIndexAudio < FClips.size() && FClips[FIndexAudio].Start < blockEnd; ++FIndexAudio) {
        const TClip& clip = FClips[FIndexAudio];
        const qint64 from = std::max(clip.Start, FPosition);
        const qint64 to = std::min(clip.End, blockEnd);
        RenderClip(clip, from, samples.subspan((from - FPosition) * kChannels, (to - from) * kChannels));
        if (to < clip.End)
            break;
    }
    FPosition = blockEnd;
}

void TPlaylistRenderer::RenderClip(const TClip& clip, qint64 from, std::span<qint16> samples) {
    if (from == clip.Start) {
        FReader = TAudioReader::TryOpen(clip.Track.FileName);
        if (FReader)
            FReader->SeekMs(clip.Track.CutBegin);
    }
    const qint64 frames = FReader ? static_cast<qint64>(FReader->Read(samples)) / kChannels : 0;
    const qint64 fadeIn = kMixFormat.FramesOfMs(clip.Track.FaderIn);
    const qint64 fadeOut = kMixFormat.FramesOfMs(clip.Track.FaderOut);
    const double volume = clip.Track.VolumeTrack / 100.0;
    for (qint64 frame = 0; frame < frames; ++frame) {
        const qint64 time = from + frame;
        const double gain = volume * FadeGain(clip.End - time, fadeOut) * FadeGain(time - clip.Start, fadeIn);
        if (gain >= 1)
            continue;
        for (qint16& sample : samples.subspan(frame * kChannels, kChannels))
            sample = Round<qint16>(sample * gain);
    }
}

}  // namespace vidomir
