// Picture files: JPEG, PNG, BMP, GIF, TIFF, TGA, ICO, PCX, PSD, JPEG 2000, WMF and EMF.
#pragma once

#include <QImage>

#include "platform/system/files.h"

namespace vidomir {

// The picture as ARGB32; null when the file is missing, damaged or claims absurd dimensions.
// `wanted` is a hint. A metafile is rendered, with alpha, at the wanted width, or at the wanted height when
// that is the larger. A JPEG is decoded at the smallest of its reduced scales that still covers the size.
QImage ReadPicture(const QString& fileName, QSize wanted = {});
// From the header where the format allows; 0x0 when the file cannot be read.
QSize ReadPictureSize(const QString& fileName);

struct TPictureOptions {
    // Without it every pixel is written opaque, in its own colour.
    bool Alpha = false;
    int JpegQuality = 80;
    bool JpegOptimize = true;
    TFileOwner Owner = TFileOwner::User;
};

// The extension chooses the format: JPEG, PNG, BMP, TIFF or ICO. An existing file is replaced only by a
// complete one.
[[nodiscard]] bool WritePicture(const QString& fileName, const QImage& picture, const TPictureOptions& options = {});

}  // namespace vidomir
