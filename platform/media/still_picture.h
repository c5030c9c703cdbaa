// The picture formats that Qt does not read and FFmpeg does: JPEG 2000, PSD, PCX and the older TGA.
#pragma once

#include <QImage>

namespace vidomir {

// Null when the file is none of them, is damaged or has more pixels than allowed.
QImage DecodeStillPicture(const QString& fileName, qint64 maxPixels);

}  // namespace vidomir
