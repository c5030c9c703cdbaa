#include "project/video/slide_fade.h"

#include <algorithm>

#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kOpaque = 255;
constexpr double kFadeSec = 0.5;
constexpr qint64 kSoundFadeLeadSec = 2;

// Opaque until 0, gone from kFadeSec on.
int FadeOut(double time) {
    return kOpaque - Round(std::clamp(time / kFadeSec, 0.0, 1.0) * kOpaque);
}

}  // namespace

void BlendSlide(QImage& frame, const QImage& slide, int opacity) {
    if (opacity <= 0)
        return;
    const auto slideWeight = static_cast<quint16>(std::min(opacity, kOpaque));
    const auto frameWeight = static_cast<quint16>(kOpaque - slideWeight);
    const QSize size = frame.size().boundedTo(slide.size());
    const int rowBytes = size.width() * 4;
    // Byte by byte in 16 bits, which the compiler turns into vector code.
    for (int y = 0; y < size.height(); ++y) {
        uchar* __restrict to = frame.scanLine(y);
        const uchar* __restrict from = slide.constScanLine(y);
        for (int i = 0; i < rowBytes; ++i) {
            const auto sum = static_cast<quint16>(from[i] * slideWeight + to[i] * frameWeight + 128);
            to[i] = static_cast<uchar>(static_cast<quint16>(sum + (sum >> 8)) >> 8);
        }
    }
}

int TPreviewSlides::IntroOpacity(double time) const {
    return FirstBMP.Empty() ? 0 : FadeOut(time - static_cast<double>(CutBegin));
}

int TPreviewSlides::OutroOpacity(double time) const {
    return SecondBMP.Empty() ? 0 : FadeOut(static_cast<double>(CutEnd) - kFadeSec - time);
}

bool TPreviewSlides::SoundFadesAt(double time) const {
    return !SecondBMP.Empty() && Round<qint64>(time) >= CutEnd - kSoundFadeLeadSec;
}

}  // namespace vidomir
