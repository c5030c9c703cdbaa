// The pictures of the finished video: the intro, the cut of the recording and the outro, with their fades.
#pragma once

#include "export/pipeline/frame_reader.h"
#include "platform/media/encode_inputs.h"
#include "project/document/project_state.h"

namespace vidomir {

// An output frame, whose pixels need not be square.
struct TFrameLayout {
    // `aspectRatio` is "16:9" or "4:3"; any other text stands for square pixels.
    TFrameLayout(QSize size, const QString& aspectRatio);

    // Where a picture goes to be shown as large as fits, centred and undistorted.
    QRect Place(QSize picture) const;

    QSize Size;
    // The width at which a player shows the frame.
    int DisplayWidth = 0;
};

class TFrameComposition {
public:
    // Scales the slides and starts reading the recording, from the time of the video `fromUs` on, which is either 0
    // or a time after the intro's fade and not after the cut's end.
    TFrameComposition(const TProjectState& project, const TFrameLayout& layout, qint64 fromUs = 0);

    // The rate at which to ask for frames: the recording's own, or a multiple for a very slow recording,
    // where a fade would otherwise take many seconds.
    static TFrameRate RateFor(const TRecording& recording);
    // The frames, at that rate, from which a composition can start: those after the intro's fade up to the cut's
    // end.
    static TPieceStarts PieceStarts(const TProjectState& project);

    // The frame at that time of the video. Call it once for each frame, in order: a fade moves on with each call.
    // Throws when the recording cannot be read.
    TFrameCanvas Compose(qint64 timeUs, std::stop_token stop);
    // The canvas as one image of the frame's size.
    QImage Flatten(const TFrameCanvas& canvas) const;

private:
    QImage SlideFrame(const TSlide& slide) const;
    TFrameCanvas Recorded(qint64 timeUs, std::stop_token stop);
    TFrameCanvas Faded(const TFrameCanvas& recorded, const QImage& slide, int alpha) const;

    const TFrameLayout FLayout;
    // On the video's timeline.
    const qint64 FCutBeginUs;
    const qint64 FCutEndUs;
    // From there to the recording's timeline.
    const qint64 FShiftUs;

    TGetF FReader;
    // Whole frames; null when there is no such slide.
    const QImage FFirstBMP;
    const QImage FSecondBMP;
    int FFirstAlpha = 255;
    int FSecondAlpha = 1;
};

}  // namespace vidomir
