// The arithmetic of the quality page: codec, frame size, quality, bitrate and file size, tied together.
#pragma once

#include "export/presets/device_presets.h"
#include "export/presets/formats.h"

namespace vidomir {

// Every change lands in the default preset of EditDevice(), which always stays fit for an export.
// Bitrates are in kbit/s.
class TQualitySettings {
public:
    // The quality is in ten-thousandths of a bit per pixel above a base level.
    static constexpr int kMinQuality = 40;
    static constexpr int kMaxQuality = 3200;
    static constexpr int kMinBitrate = 32;
    static constexpr int kMaxBitrate = 50000;

    TQualitySettings();

    // With presetMode the choices are the device's presets instead of its codecs.
    void LoadPresets(const TDevicePresets& device, QSize originalSize, qint64 durationMs, bool presetMode);

    const TDevicePresets& EditDevice() const { return FEditDevice; }
    const TOutputOptions& Options() const;
    const TMediaFormat& Format() const { return FFormats.SelectedFormat(); }
    bool HasVideo() const { return !Options().DisableVideo; }
    bool PresetsMode() const { return FPresetsMode; }

    // What the codec buttons stand for, and which of them describes the preset (-1: none).
    QStringList Choices() const;
    int CurrentChoice() const;
    void Choose(int index);

    // Never empty; the largest comes last.
    const std::vector<QSize>& FrameSizes() const { return FFrameSizes; }
    QSize FrameSize() const { return FFrameSize; }
    // Of the listed size that is nearest to FrameSize().
    int FrameSizeIndex() const;
    QSize ListedSizeNearWidth(int width) const;
    bool CodecTakes(QSize size) const;
    // The bitrate follows at the same quality. A size that is out of reach becomes one that is not.
    void ApplyFrameSize(QSize size);

    // Each of these three moves the other two.
    int Quality() const { return FQuality; }
    void SetQuality(int quality);
    int VideoBitrate() const { return FVideoBitrate; }
    void SetVideoBitrate(qint64 bitrate);
    int FileSizeMb() const;
    void SetFileSizeMb(int megabytes);

    int AudioBitrate() const { return Options().AudioBitrate / 1000; }
    void SelectAudioCodec(int index);
    // The values are pulled into the codec's ranges.
    void SetAudio(int channelsIndex, int sampleRate, double bitrate);
    void SetFrameRate(const QString& frameRate);

private:
    struct TCodecEntry {
        // The codec's position in the container; -1 for an entry that is taken from a preset.
        int Index = -1;
        TOutputOptions Settings;
    };

    TPreset& Preset();
    TOutputOptions& OO() { return Preset().OO; }
    bool IsH263() const { return Options().VideoCodec == "h263"; }
    bool IsSiteLike() const;
    int CodecOf(const TCodecEntry& entry) const;
    // The bit/s that one bit per pixel makes, when the size's factor is that of `factorSize`.
    double BitrateScale(QSize factorSize) const;

    void LimitMaxSize();
    void ResolveModes();
    void TakeDefaultPreset();
    void FillCodecs();
    void BuildFrameSizes();
    QSize Reshaped(QSize size) const;
    void StoreFrameSize(QSize size);
    void StoreBitrate(qint64 bitrate);
    void FollowBitrate(qint64 bitrate, QSize factorSize);
    void SaveAudio();

    TFormatManager FFormats;
    TDevicePresets FEditDevice;
    bool FPresetsMode = false;
    qint64 FDuration = 0;
    QSize FOriginalSize;
    QSize FMaxSize;

    std::vector<TCodecEntry> FCodecs;
    std::vector<QSize> FFrameSizes;
    QSize FFrameSize;
    int FQuality = 3000;
    int FVideoBitrate = 0;
};

}  // namespace vidomir
