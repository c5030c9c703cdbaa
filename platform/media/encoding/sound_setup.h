// Opens the sound encoder that an option record describes, with values that it and the container can take.
#pragma once

#include "platform/media/encode_inputs.h"
#include "platform/media/encoding/container.h"

namespace vidomir {

// What the record leaves open is taken from the input. Throws on refusal.
ffmpeg::TCodec OpenSoundEncoder(const TContainer& container, const TOutputOptions& options, const TWaveFormat& input);

}  // namespace vidomir
