// The picture formats that Qt does not read and FFmpeg does: JPEG 2000, PSD, PCX and the older TGA.
#pragma once

#include <QImage>

namespace vidomir {

// From the header alone; empty when the file is none of them or its header is damaged.
QSize StillPictureSize(const QString& fileName);

// Null when the file is none of them, is damaged, is larger than any such picture or has more pixels than
// allowed. With a `scaledSize` the decoded picture is scaled to it in the same pass, so that a large one is
// held whole only once, in the decoder's own format.
QImage DecodeStillPicture(const QString& fileName, qint64 maxPixels, QSize scaledSize = {});

}  // namespace vidomir
