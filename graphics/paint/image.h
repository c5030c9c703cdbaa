// A picture that lives in a file and takes memory only while something draws it.
#pragma once

#include "graphics/paint/graphic.h"

namespace vidomir {

class TLvxImageParam : public TLvxObject {
    LVX_CLASS(TLvxImageParam, TLvxObject);

public:
    struct {
        // The quality, 0..100.
        int Compress = 80;
        // Softens the picture before it is compressed, 0..100.
        int Smooth = 0;
        bool Optimaze = true;
    } JPEG;
    // For the application; the framework only carries it.
    bool ExtractAlpha = false;
    bool Alpha = false;
};

class TLvxImage : public TLvxObject6 {
    LVX_CLASS(TLvxImage, TLvxObject6);

public:
    // An absolute path; empty for no picture.
    LVX_PROPERTY(QString, FileName, .Stored = false);
    // The part that is used, in fractions of the picture's size.
    LVX_PROPERTY(TFloatRect, Crop, .Default = {0, 0, 1, 1}, .Range = kFractionRange);
    // What ApplyTo does: crop the picture to the object's proportions, or else give the object the picture's.
    LVX_PROPERTY(bool, AutoCrop);
    LVX_PROPERTY(bool, AutoProp, .Default = true);

    // Empty outside cache brackets, unless it was loaded or drawn into directly.
    TBitmap32& Bitmap() { return mBitmap; }
    const TBitmap32& Bitmap() const { return mBitmap; }
    const TBitmap32& Cache() const { return mBitmap; }

    // `size` is a hint that lets a large picture be decoded smaller. A failure empties the bitmap.
    bool LoadImageEn(const QString& fileName, QSize size, bool croped);
    bool LoadImageEn(const QString& fileName, bool croped) { return LoadImageEn(fileName, {0, 0}, croped); }
    bool ReloadImageEn(QSize size, bool croped);
    bool ReloadImageEn(bool croped) { return ReloadImageEn({0, 0}, croped); }
    // 0x0 when the file cannot be read.
    static QSize LoadImageEnSize(const QString& fileName);
    void Unload() { mBitmap.SetSize(0, 0); }

    // The extension chooses the format. Missing folders are created.
    bool SaveImageEn(const QString& fileName, const TLvxImageParam* prop = nullptr) const;
    // A copy whose longer side is `size` pixels.
    bool SaveImageEn(const QString& fileName, int size, const TLvxImageParam* prop = nullptr) const;

    void ApplyTo(TLvxObject& object);
    void PrepareSurface(TBitmap32& surface) const;

    void BeginCache(const TBitmap32* surface, const QRect& rect) override;
    void EndCache() override;

protected:
    void Changed() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;

private:
    QSize ImageSize();

    TBitmap32 mBitmap;
    // Read from the header of mMeasuredFile.
    QSize mImageSize;
    QString mMeasuredFile;
};

// The picture files that a stored document's images name, as they would read them, each once. Unlike the
// objects, it may be asked on any thread, while the folder lists stay as they are.
QStringList DocumentPictures(const TLvxXml& document, TLvxPacked* pack);

// Tiles the picture.
class TLvxTexture : public TLvxImage {
    LVX_CLASS(TLvxTexture, TLvxImage);

public:
    // A tile's size as a fraction of the size that would cover the target.
    LVX_PROPERTY(float, Scale, .Default = 0.1f);

    virtual void Draw(TBitmap32& buffer);
};

// Stretched over the target; whole and centred; or covering it, centred and cut.
enum class TLvxPictureMode { pm_Stretch, pm_Center, pm_Fit };

// Places the picture once.
class TLvxPicture : public TLvxImage {
    LVX_CLASS(TLvxPicture, TLvxImage);

public:
    LVX_PROPERTY(TLvxPictureMode, Mode, .Last = TLvxPictureMode::pm_Fit);

    virtual void Draw(TBitmap32& buffer);
};

}  // namespace vidomir
