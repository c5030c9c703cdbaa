// Blending the title slides over the recording.
#pragma once

#include "platform/raster/bitmap32.h"

namespace vidomir {

// Mixes the slide into the frame at (0, 0): `opacity` 0 leaves the frame, 255 gives the slide. Both are 32-bit
// images and are taken for opaque.
void BlendSlide(QImage& frame, const QImage& slide, int opacity);

// What the preview blends in at the two ends of the cut. All times are seconds on the recording's timeline.
struct TPreviewSlides {
    // Of the recording's frame size; empty when there is no such slide.
    TBitmap32 FirstBMP;
    TBitmap32 SecondBMP;
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;

    // The intro fades out over the first half second of the cut.
    int IntroOpacity(double time) const;
    // The outro fades in over the first half of the cut's last second.
    int OutroOpacity(double time) const;
    // Whether the outro is so near that the voice-over and the recorded sound should fade out.
    bool SoundFadesAt(double time) const;
};

}  // namespace vidomir
