#include "graphics/paint/image.h"

#include "graphics/model/bitmap_settings.h"
#include "graphics/model/registry.h"
#include "graphics/paint/graphic_geometry.h"
#include "graphics/paint/pixels.h"
#include "graphics/storage/file_utils.h"
#include "graphics/storage/manager_folder.h"
#include "platform/raster/drawing.h"
#include "platform/raster/picture_cache.h"
#include "platform/raster/picture_file.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// Lays a softened copy over the picture: one that was averaged down to half its size and enlarged again.
TBitmap32 Smoothed(TBitmap32 picture, int percent) {
    const QSize half = (picture.Size() / 2).expandedTo({1, 1});
    TBitmap32 soft(picture.Image().scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    soft.SetResampler(TResampler::TLinearResampler);
    soft.SetDrawMode(TDrawMode::dmBlend);
    soft.SetMasterAlpha(std::min(percent, 100) * 255 / 100);
    picture.Draw(picture.BoundsRect(), soft);
    return picture;
}

bool SaveBitmap(const TBitmap32& bitmap, const QString& fileName, const TLvxImageParam* prop) {
    CreateFolderPath(FolderOf(fileName));
    if (bitmap.Empty())
        return false;
    if (!prop)
        return WritePicture(fileName, bitmap.Image());

    const bool smooth = prop->JPEG.Smooth > 0 && ExtensionOf(fileName).startsWith(".jp", Qt::CaseInsensitive);
    return WritePicture(
        fileName, smooth ? Smoothed(bitmap, prop->JPEG.Smooth).Image() : bitmap.Image(),
        {.Alpha = prop->Alpha, .JpegQuality = prop->JPEG.Compress, .JpegOptimize = prop->JPEG.Optimaze});
}

}  // namespace

bool TLvxImage::LoadImageEn(const QString& fileName, QSize size, bool croped) {
    if (croped)
        size = MakeSize(FloatPoint(size) * (TFloatPoint{2, 2} - Crop().Size()));
    const QImage picture = CachedPicture(fileName, size);
    // A new name makes the owner draw, which loads and unloads the bitmap, so the name goes first.
    if (!picture.isNull())
        SetFileName(fileName);
    mBitmap.SetImage(picture);
    if (croped)
        CropBitmap(mBitmap, mBitmap, Crop());
    return !picture.isNull();
}

bool TLvxImage::ReloadImageEn(QSize size, bool croped) {
    return !FileName().isEmpty() && LoadImageEn(FileName(), size, croped);
}

QSize TLvxImage::LoadImageEnSize(const QString& fileName) {
    return CachedPictureSize(fileName);
}

bool TLvxImage::SaveImageEn(const QString& fileName, const TLvxImageParam* prop) const {
    return SaveBitmap(mBitmap, fileName, prop);
}

bool TLvxImage::SaveImageEn(const QString& fileName, int size, const TLvxImageParam* prop) const {
    if (mBitmap.Empty())
        return false;
    const TFloatPoint fitted = FitSize(FloatPoint(QSize(size, size)), FloatPoint(mBitmap.Size()), TFitMode::Contain);
    TBitmap32 thumbnail = BitmapLike(mBitmap, MakeSize(fitted).expandedTo({1, 1}));
    thumbnail.Draw(thumbnail.BoundsRect(), mBitmap);
    return SaveBitmap(thumbnail, fileName, prop);
}

QSize TLvxImage::ImageSize() {
    if (mImageSize.isEmpty() || mMeasuredFile != FileName()) {
        mMeasuredFile = FileName();
        mImageSize = LoadImageEnSize(mMeasuredFile);
    }
    return mImageSize;
}

void TLvxImage::ApplyTo(TLvxObject& object) {
    auto* graphic = object.As<TLvxGraphic1>();
    if (!graphic || ImageSize().isEmpty())
        return;
    const TFloatPoint picture = FloatPoint(mImageSize);
    const TFloatRect location = graphic->Location();
    if (AutoCrop()) {
        *mCrop = TFloatRect::Around({0.5f, 0.5f}, FitSize(picture, location.Size(), TFitMode::Contain) / picture);
    } else if (AutoProp()) {
        graphic->SetLocation(
            TFloatRect::Around(location.Center(), FitSize(location.Size(), picture, TFitMode::Contain)));
    }
}

void TLvxImage::PrepareSurface(TBitmap32& surface) const {
    if (Enable() && !mBitmap.Empty())
        PrepareSurfaceWith(surface, mBitmap);
}

void TLvxImage::BeginCache(const TBitmap32* surface, const QRect& rect) {
    Inherited::BeginCache(surface, rect);
    if (CacheRef() != 1 || !surface)
        return;
    CopyResampler(mBitmap, *surface);
    CopyDrawMode(mBitmap, *surface);
    if (!ReloadImageEn(rect.size(), true))
        Unload();
}

void TLvxImage::EndCache() {
    if (CacheRef() == 1)
        Unload();
    Inherited::EndCache();
}

void TLvxImage::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxImage::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    *mFileName = ReadFileName(note.GetProperty("FileName", QString()), pack);
    // Another template may have been unpacked under the same names.
    mImageSize = {};
}

void TLvxImage::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    note.SetProperty("FileName", StoreFileName(FileName(), pack), QString());
    Inherited::SaveNoteProp(note, pack);
}

QStringList DocumentPictures(const TLvxXml& document, TLvxPacked* pack) {
    QStringList pictures;
    std::vector<TLvxXmlNote> notes;
    if (const std::optional<TLvxXmlNote> root = document.Root())
        notes.push_back(*root);
    while (!notes.empty()) {
        const TLvxXmlNote note = notes.back();
        notes.pop_back();
        const TLvxClass* type = FindObjectClass(note.Name());
        if (type && type->InheritsFrom(TLvxImage::StaticClass())) {
            const QString fileName = ReadFileName(note.GetProperty("FileName", QString()), pack);
            if (!fileName.isEmpty() && !pictures.contains(fileName))
                pictures << fileName;
        }
        const std::vector<TLvxXmlNote> children = note.Notes();
        notes.insert(notes.end(), children.rbegin(), children.rend());
    }
    return pictures;
}

void TLvxTexture::Draw(TBitmap32& buffer) {
    const TLvxCacheScope cache(*this, buffer);
    if (Bitmap().Empty() || buffer.Empty())
        return;
    const TFloatPoint cover = FitSize(FloatPoint(buffer.Size()), FloatPoint(Bitmap().Size()), TFitMode::Cover);
    const QSize tileSize = MakeSize(cover * Scale()).expandedTo({1, 1});

    // Only as much of a tile is made as can be seen.
    TBitmap32 tile = BitmapLike(Bitmap(), tileSize.boundedTo(buffer.Size()));
    tile.Draw(QRect({}, tileSize), Bitmap());
    TBitmap32 strip = BitmapLike(tile, {buffer.Width(), tile.Height()});
    for (int x = 0; x < buffer.Width(); x += tileSize.width())
        strip.Draw(x, 0, tile);
    for (int y = 0; y < buffer.Height(); y += tileSize.height())
        buffer.Draw(0, y, strip);
}

void TLvxPicture::Draw(TBitmap32& buffer) {
    const TLvxCacheScope cache(*this, buffer);
    if (Bitmap().Empty())
        return;
    QSize size = buffer.Size();
    if (Mode() != TLvxPictureMode::pm_Stretch) {
        const TFitMode fit = Mode() == TLvxPictureMode::pm_Center ? TFitMode::Contain : TFitMode::Cover;
        size = MakeSize(FitSize(FloatPoint(size), FloatPoint(Bitmap().Size()), fit));
    }
    const QPoint corner((buffer.Width() - size.width()) / 2, (buffer.Height() - size.height()) / 2);
    if (!size.isEmpty())
        buffer.Draw(QRect(corner, size), Bitmap());
}

}  // namespace vidomir
