// Opens the video encoder that an option record describes, with values that it and the container can take.
#pragma once

#include <QRectF>

#include "platform/media/encode_inputs.h"
#include "platform/media/encoding/container.h"

namespace vidomir {

struct TVideoSetup {
    ffmpeg::TCodec Encoder;
    // Where the input's frame lands in the encoder's. It leaves borders when the shape asked for is impossible.
    QRectF Viewport;
};

// `threads` 0 leaves their number to the encoder. Throws on refusal.
TVideoSetup OpenVideoEncoder(const TContainer& container, const TOutputOptions& options, const TPictureInput& input,
                             int threads = 0);

}  // namespace vidomir
