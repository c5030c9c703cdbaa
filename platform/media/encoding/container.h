// The container that an option record asks for, and what that container demands of its streams.
#pragma once

#include <span>

#include "platform/media/encode_options.h"
#include "platform/media/ffmpeg.h"

namespace vidomir {

class TContainer {
public:
    // Throws when there is no such container.
    TContainer(const TOutputOptions& options, const QString& fileName);

    const AVOutputFormat& Format() const { return *FFormat; }
    bool Is(std::initializer_list<const char*> muxers) const;

    bool HoldsPictures() const;
    bool IsDvd() const { return Is({"dvd"}); }
    bool IsProgramStream() const { return Is({"dvd", "vob", "mpeg"}); }
    // MP4 and its relatives.
    bool IsIsoMedia() const { return Is({"mp4", "mov", "ipod", "3gp", "3g2", "f4v"}); }

    // The encoder of that name, old or present; for the empty name, the container's usual one. Throws when
    // there is none.
    const AVCodec& FindEncoder(const QString& name, AVMediaType type) const;
    // A context that is not yet open.
    ffmpeg::TCodec NewEncoder(const AVCodec& codec) const;

private:
    const AVOutputFormat* FFormat = nullptr;
};

// A four-character code as a number; 0 for any other text.
unsigned CodecTag(const QString& text);

}  // namespace vidomir
