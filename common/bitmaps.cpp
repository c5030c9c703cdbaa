#include "common/bitmaps.h"

#include "platform/raster/metafile.h"
#include "platform/raster/picture_file.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

// How far from the start of the room a length begins.
double Indent(double room, double length, TAlignment alignment) {
    switch (alignment) {
        case TAlignment::Start: return 0;
        case TAlignment::End: return room - Round(length);
        case TAlignment::Center: break;
    }
    return (room - length) / 2;
}

}  // namespace

QRectF FitRectF(const QRectF& target, QSize source, TAlignment vertical, TAlignment horizontal) {
    if (source.isEmpty())
        return target;
    const QSizeF room(Round(target.width()), Round(target.height()));
    QSizeF fitted = room;
    if (source.width() * room.height() <= room.width() * source.height())
        fitted.setWidth(room.height() * source.width() / source.height());
    else
        fitted.setHeight(room.width() * source.height() / source.width());
    const QPointF indent(Indent(room.width(), fitted.width(), horizontal),
                         Indent(room.height(), fitted.height(), vertical));
    return {target.topLeft() + indent, QSizeF(Round(fitted.width()), Round(fitted.height()))};
}

QRect FitRectAligned(const QRect& target, QSize source, TAlignment vertical, TAlignment horizontal) {
    const QRectF fitted = FitRectF(target, source, vertical, horizontal);
    return {Round(fitted.left()), Round(fitted.top()), Round(fitted.width()), Round(fitted.height())};
}

bool ResizeBitmap32(TBitmap32& bitmap, int width, int height, bool keepProportions) {
    QSize size(width, height);
    if (bitmap.Size() == size)
        return true;
    if (bitmap.Empty())
        return false;
    if (keepProportions)
        size = FitRectAligned({{}, size}, bitmap.Size()).size();

    TBitmap32 source(bitmap.Image());
    source.SetResampler(TResampler::TDraftResampler);
    bitmap.SetSize(size.width(), size.height());
    bitmap.Draw(bitmap.BoundsRect(), source);
    return true;
}

bool ResizeBitmap(QImage& bitmap, int width, int height, bool keepProportions) {
    if (bitmap.size() == QSize(width, height))
        return true;
    TBitmap32 resized(bitmap);
    if (!ResizeBitmap32(resized, width, height, keepProportions))
        return false;
    bitmap = resized.Image();
    return true;
}

void CopyAlphaToBitmap32(const QImage& mask, TBitmap32& bitmap) {
    bitmap.SetImage(mask);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uchar* alpha = mask.constScanLine(y);
        TColor32* pixels = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels[x] = (pixels[x] & 0x00FFFFFF) | TColor32{alpha[x]} << 24;
    }
}

QString LoadPictureToBitmap32(TBitmap32* bitmap, const QString& fileName, int width, int height) {
    if (!bitmap)
        return "Bitmap32 for LoadPictureToBitmap32 is nil";
    if (!FileExists(fileName))
        return "File not found for LoadPictureToBitmap32";
    const QImage picture = ReadPicture(fileName, IsMetafile(fileName) ? QSize(width, height) : QSize());
    if (picture.isNull())
        return "Invalid image format for LoadPictureToBitmap32";
    bitmap->SetImage(picture);
    bitmap->SetDrawMode(TDrawMode::dmBlend);
    return {};
}

}  // namespace vidomir
