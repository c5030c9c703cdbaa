#include "dvd/authoring/dvd_preset.h"

#include "common/texts.h"

namespace vidomir {
namespace {

struct TQuality {
    const char* AudioCodec;
    int VideoBitrate;
    // The encoder holds this to what the standard allows.
    int VideoBufSize;
};
constexpr TQuality kQualities[] = {
    {"ac3", 9'000'000, 4'000'000}, {"ac3", 7'000'000, 3'000'000}, {"ac3", 5'000'000, 2'500'000},
    {"mp2", 4'000'000, 1'835'000}, {"mp2", 3'000'000, 1'835'000},
};
constexpr int kLowestQuality = std::ssize(kQualities) - 1;

}  // namespace

TPreset GetPreset(const TDvdFrame& frame, int quality) {
    const TQuality& values = kQualities[quality >= 0 && quality < kLowestQuality ? quality : kLowestQuality];
    TPreset preset;
    preset.Default = true;
    preset.OO = {.FileExt = "dvd",
                 .AudioCodec = values.AudioCodec,
                 .AudioChannels = 2,
                 .AudioSampleRate = 48000,
                 .AudioBitrate = 224000,
                 .VideoCodec = "mpeg2video",
                 .FrameRate = frame.Ntsc ? "29.97" : "25",
                 .FrameSize = FormatSizeText(frame.Size()),
                 .FrameAspectRatio = frame.Narrow ? "4:3" : "16:9",
                 .VideoBitrate = values.VideoBitrate,
                 .VideoMaxRate = values.VideoBitrate,
                 .VideoMinRate = values.VideoBitrate,
                 .VideoBufSize = values.VideoBufSize,
                 .NormType = frame.Ntsc ? TNormType::ntNTSC : TNormType::ntPAL};
    return preset;
}

}  // namespace vidomir
