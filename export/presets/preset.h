// One encoding preset: a complete option record, and the modes that adapt it to a source.
#pragma once

#include <QSize>
#include <QStringList>

#include "platform/media/encode_options.h"

namespace vidomir {

class TElementDocXML;
class TProjectFile;

enum class TFrameSizeMode { fsmSize, fsmOriginalSize };
enum class TFrameRateMode { frmRate, frmOriginalRate };
enum class TVideoBitrateMode { vbmBitrate, vbmAuto };

double PixelCount(QSize size);
// Large frames need fewer bits a pixel: 1 for a small frame, 1.8 for 1280x720.
double SizeQualityFactor(QSize size);
// H.263 knows only three picture sizes.
bool IsH263Size(const QString& frameSize);
// The nearest multiple of 8, which is what encoders like in a frame's side.
int RoundToEights(double pixels);

struct TPreset {
    TPreset();

    // "H.264 (640x480)" or "MP3 (192 Кбит)".
    QString GetName() const;
    // From 1 to 5.
    int GetQuality() const;
    // Two lines: the codecs, then their values.
    QStringList GetInfoStrings() const;

    // Takes everything but IsSetAutoSettings.
    void CopyFrom(const TPreset& preset);
    // Adapts whatever the modes leave open to a source of that size and rate.
    void SetFrameSize(QSize size, float frameRate);

    // Also brings presets of older files up to date.
    void LoadFromXML(const TProjectFile& file, const TElementDocXML* element, const QString& childName);
    void SaveToXML(TProjectFile& file, TElementDocXML* element, const QString& childName) const;

    // Its FileExt has no dot.
    TOutputOptions OO;
    // The size as it was stored; the base for adapting to a source's proportions.
    QSize FirstFrameSize{0, 0};
    bool IsSetAutoSettings = false;
    TFrameSizeMode FrameSizeMode = TFrameSizeMode::fsmSize;
    TFrameRateMode FrameRateMode = TFrameRateMode::frmRate;
    TVideoBitrateMode VideoBitrateMode = TVideoBitrateMode::vbmBitrate;
    // Whether it is its device's default.
    bool Default = false;
};

}  // namespace vidomir
