#include "export/pipeline/frame_composition.h"

#include "common/bitmaps.h"
#include "platform/system/rounding.h"
#include "project/video/slide_fade.h"

namespace vidomir {
namespace {

constexpr int kOpaque = 255;
// Makes a fade last 13 frames.
constexpr int kFadeStep = 21;
constexpr int kFadeFrames = (kOpaque + kFadeStep - 1) / kFadeStep;
constexpr double kLowestRate = 12;
constexpr double kHighestRate = 240;

QImage OnBlack(const QImage& picture, const QRect& place, QSize size, TDrawMode mode) {
    TBitmap32 source(picture);
    source.SetResampler(TResampler::TDraftResampler);
    source.SetDrawMode(mode);
    TBitmap32 frame(size.width(), size.height(), kBlack32);
    frame.Draw(place, source);
    return frame.Image();
}

}  // namespace

TFrameLayout::TFrameLayout(QSize size, const QString& aspectRatio)
    : Size(size),
      DisplayWidth(aspectRatio == "16:9"  ? Round(size.height() * 1.7777)
                   : aspectRatio == "4:3" ? Round(size.height() * 1.3333)
                                          : size.width()) {}

QRect TFrameLayout::Place(QSize picture) const {
    const QRect shown = FitRectAligned({0, 0, DisplayWidth, Size.height()}, picture);
    const auto stored = [this](int x) { return Round(double(x) * Size.width() / DisplayWidth); };
    const int left = stored(shown.left());
    return {left, shown.top(), stored(shown.left() + shown.width()) - left, shown.height()};
}

TFrameComposition::TFrameComposition(const TProjectState& project, const TFrameLayout& layout, qint64 fromUs)
    : FLayout(layout),
      FCutBeginUs(project.FirstBMP.LengthSec() * kMicrosPerSecond),
      FCutEndUs(FCutBeginUs + project.CutLengthSec() * kMicrosPerSecond),
      FShiftUs(project.CutBegin * kMicrosPerSecond - FCutBeginUs),
      FReader(project.Recording, std::max(FCutBeginUs, fromUs) + FShiftUs, FCutEndUs + FShiftUs),
      FFirstBMP(fromUs > 0 ? QImage() : SlideFrame(project.FirstBMP)),
      FSecondBMP(SlideFrame(project.SecondBMP)) {}

TFrameRate TFrameComposition::RateFor(const TRecording& recording) {
    const double own = recording.FrameRate > 0 ? recording.FrameRate : kLowestRate;
    const double multiple = std::ceil(kLowestRate / own - 0.01);
    return ParseFrameRate(QString::number(std::min(own * std::max(multiple, 1.0), kHighestRate), 'f', 6));
}

TPieceStarts TFrameComposition::PieceStarts(const TProjectState& project) {
    const TFrameRate rate = RateFor(project.Recording);
    const qint64 cutBeginUs = project.FirstBMP.LengthSec() * kMicrosPerSecond;
    const qint64 cutEndUs = cutBeginUs + project.CutLengthSec() * kMicrosPerSecond;
    // The first frame at or after a time of the video.
    const auto frameAt = [&](qint64 timeUs) {
        qint64 frame = std::max<qint64>(timeUs, 0) * rate.Frames / (qint64(rate.Seconds) * kMicrosPerSecond);
        while (rate.TimeOfFrameUs(frame) < timeUs)
            ++frame;
        return frame;
    };
    return {
        // The fade takes the frames after the intro's time.
        .First = project.FirstBMP.Exists() ? frameAt(cutBeginUs + 1) + kFadeFrames : 1,
        // A piece reads at least one of the cut's pictures, which its outro fades in over.
        .Last = frameAt(cutEndUs - kMicrosPerSecond / 1000) - 1,
    };
}

TFrameCanvas TFrameComposition::Compose(qint64 timeUs, std::stop_token stop) {
    if (!FFirstBMP.isNull() && timeUs <= FCutBeginUs)
        return {FFirstBMP};
    if (!FSecondBMP.isNull() && timeUs > FCutEndUs) {
        FSecondAlpha = std::min(FSecondAlpha + kFadeStep, kOpaque);
        return FSecondAlpha == kOpaque ? TFrameCanvas{FSecondBMP}
                                       : Faded(Recorded(timeUs, stop), FSecondBMP, FSecondAlpha);
    }
    FFirstAlpha = FFirstBMP.isNull() ? 0 : std::max(FFirstAlpha - kFadeStep, 0);
    return FFirstAlpha == 0 ? Recorded(timeUs, stop) : Faded(Recorded(timeUs, stop), FFirstBMP, FFirstAlpha);
}

QImage TFrameComposition::Flatten(const TFrameCanvas& canvas) const {
    const QRect place = canvas.Place.isNull() ? canvas.Picture.rect() : canvas.Place;
    if (canvas.Picture.size() == FLayout.Size && place == canvas.Picture.rect())
        return canvas.Picture;
    return OnBlack(canvas.Picture, place, FLayout.Size, TDrawMode::dmOpaque);
}

QImage TFrameComposition::SlideFrame(const TSlide& slide) const {
    if (!slide.Exists())
        return {};
    return OnBlack(slide.Picture, FLayout.Place(slide.Picture.size()), FLayout.Size, TDrawMode::dmBlend);
}

TFrameCanvas TFrameComposition::Recorded(qint64 timeUs, std::stop_token stop) {
    const QImage picture = FReader.FrameAt(timeUs + FShiftUs, stop);
    return {picture, FLayout.Place(picture.size())};
}

TFrameCanvas TFrameComposition::Faded(const TFrameCanvas& recorded, const QImage& slide, int alpha) const {
    QImage frame = Flatten(recorded);
    BlendSlide(frame, slide, alpha);
    return {frame};
}

}  // namespace vidomir
