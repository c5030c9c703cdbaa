#include "project/document/project_state.h"

#include "common/bitmaps.h"
#include "common/paths.h"
#include "platform/system/rounding.h"

namespace vidomir {

QString TProjectState::NameProject() const {
    return ExtractFileNameNoExt(XMLProjectFile);
}

qint64 TProjectState::MusicLengthSec() const {
    qint64 total = 0;
    for (const TSoundParams& music : AudioList)
        total += Round<qint64>(static_cast<double>(music.CutLengthMs()) / 1000);
    return total;
}

TBitmap32 Letterboxed(const QImage& picture, QSize size) {
    TBitmap32 source(picture);
    source.SetResampler(TResampler::TDraftResampler);
    source.SetDrawMode(TDrawMode::dmBlend);
    TBitmap32 canvas(size.width(), size.height(), kBlack32);
    canvas.SetResampler(TResampler::TDraftResampler);
    canvas.Draw(FitRectAligned(canvas.BoundsRect(), source.Size()), source);
    return canvas;
}

}  // namespace vidomir
