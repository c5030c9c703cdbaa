// A 32-bit bitmap with straight alpha, and the drawing of one onto another.
#pragma once

#include <QImage>

namespace vidomir {

// 0xAARRGGBB.
using TColor32 = QRgb;
constexpr TColor32 kBlack32 = 0xFF000000;
constexpr TColor32 kWhite32 = 0xFFFFFFFF;

// All but the nearest one average when they shrink and interpolate when they enlarge.
enum class TResampler { TNearestResampler, TLinearResampler, TDraftResampler, TKernelResampler };
enum class TDrawMode { dmOpaque, dmBlend };
// How a blend treats the target: cmBlend takes it for opaque, cmMerge respects its alpha.
enum class TCombineMode { cmBlend, cmMerge };

// A value: copies are cheap and share their pixels until one is changed. The resampler, the modes and the
// master alpha count when the bitmap is the source of a drawing, the clip rectangle when it is the target.
class TBitmap32 {
public:
    TBitmap32() = default;
    TBitmap32(int width, int height, TColor32 fill = 0);
    explicit TBitmap32(const QImage& image);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    QSize Size() const { return FImage.size(); }
    QRect BoundsRect() const { return FImage.rect(); }
    bool Empty() const { return FImage.isNull(); }

    // Both keep the drawing properties and reset the clip rectangle. After SetSize() all pixels are 0; a
    // size that is not positive or cannot be allocated makes the bitmap empty.
    void SetSize(int width, int height);
    void SetImage(const QImage& image);

    // Always QImage::Format_ARGB32. Paint on it freely, but change its size only through SetImage().
    const QImage& Image() const { return FImage; }
    QImage& Image() { return FImage; }

    // None of these checks its coordinates.
    const TColor32* ScanLine(int y) const { return reinterpret_cast<const TColor32*>(FImage.constScanLine(y)); }
    TColor32* ScanLine(int y) { return reinterpret_cast<TColor32*>(FImage.scanLine(y)); }
    TColor32 Pixel(int x, int y) const { return ScanLine(y)[x]; }
    void SetPixel(int x, int y, TColor32 color) { ScanLine(y)[x] = color; }

    TResampler Resampler() const { return FResampler; }
    void SetResampler(TResampler resampler) { FResampler = resampler; }
    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode mode) { FDrawMode = mode; }
    TCombineMode CombineMode() const { return FCombineMode; }
    void SetCombineMode(TCombineMode mode) { FCombineMode = mode; }
    // 0..255; scales the alpha of every pixel in a blend.
    int MasterAlpha() const { return FMasterAlpha; }
    void SetMasterAlpha(int alpha);

    QRect ClipRect() const { return FClipRect; }
    void SetClipRect(const QRect& rect) { FClipRect = rect & BoundsRect(); }
    void ResetClipRect() { FClipRect = BoundsRect(); }

    // Fills the clip rectangle.
    void Clear(TColor32 color = kBlack32);

    // Draws the source unscaled.
    void Draw(int x, int y, const TBitmap32& source);
    // Stretches the source, or a part of it, over the target rectangle.
    void Draw(const QRect& target, const TBitmap32& source);
    void Draw(const QRect& target, const QRect& sourceRect, const TBitmap32& source);

private:
    void Combine(QPoint at, const QImage& pixels, const TBitmap32& source);

    QImage FImage;
    QRect FClipRect;
    TResampler FResampler = TResampler::TNearestResampler;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
    TCombineMode FCombineMode = TCombineMode::cmBlend;
    int FMasterAlpha = 255;
};

}  // namespace vidomir
