#include "dvd/templates/page_picture.h"

#include "graphics/model/plane.h"
#include "graphics/storage/file_utils.h"
#include "graphics/view/page.h"
#include "platform/raster/drawing.h"
#include "platform/raster/picture_file.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr TFloatPoint kThumbnailBox{320, 320};

TBitmap32 Stretched(const TBitmap32& bitmap, QSize size) {
    TBitmap32 result = BitmapLike(bitmap, size);
    result.Draw(result.BoundsRect(), bitmap);
    return result;
}

TBitmap32 RenderThumbnail(TLvxPage& page) {
    const TBitmap32 bitmap = RenderPage(page);
    const QSize size = MakeSize(FitSize(kThumbnailBox, FloatPoint(bitmap.Size()), TFitMode::Contain));
    return bitmap.Empty() ? bitmap : Stretched(bitmap, size.expandedTo({1, 1}));
}

}  // namespace

TBitmap32 RenderPage(TLvxPage& page) {
    const TLvxBatch batch(page, kUpdateNotify);
    TBitmap32 bitmap;
    bitmap.SetResampler(TResampler::TKernelResampler);
    page.Print(bitmap);
    page.SetBorder({});
    return bitmap;
}

TBitmap32 RenderPage(TLvxPage& page, const TDvdFrame& frame) {
    const TLvxBatch batch(page, kUpdateNotify);
    if (frame.Narrow) {
        const float band = (kNarrowPageHeight - page.LocationHeight()) / 2;
        page.SetBorder({0, band, 0, band});
    }
    const TBitmap32 bitmap = RenderPage(page);
    return bitmap.Empty() ? bitmap : Stretched(bitmap, frame.Size());
}

bool SavePageAsImage(TLvxPage* page, const std::optional<TDvdFrame>& frame, const QString& fileName) {
    if (!page)
        return false;
    const TBitmap32 bitmap = frame ? RenderPage(*page, *frame) : RenderThumbnail(*page);
    CreateFolderPath(FolderOf(fileName));
    return !bitmap.Empty() && WritePicture(fileName, bitmap.Image());
}

}  // namespace vidomir
