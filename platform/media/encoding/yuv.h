// The conversion of a picture's colours into the planes that video encoders take.
#pragma once

#include <QImage>

#include "platform/media/ffmpeg.h"

namespace vidomir {

// Fills the frame, which is 4:2:0 or 4:4:4, by its own matrix and range. It is as large as the picture, or for
// 4:2:0 rounded up to even sides: the last column and row are then repeated, so that the edge stays clean.
// Several times as fast as libswscale at the same accuracy, and it never reads beyond the picture. A large picture
// is shared out to a few threads, in bands of rows.
void ConvertToYuv(const QImage& picture, AVFrame& frame);

}  // namespace vidomir
