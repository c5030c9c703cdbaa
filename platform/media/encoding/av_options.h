// The "option=value" lines of an option record and of preset files, applied to FFmpeg's objects.
#pragma once

#include <QString>
#include <vector>

#include "platform/media/ffmpeg.h"

namespace vidomir {

struct TAvOption {
    QByteArray Name;
    QByteArray Value;
};

// Passes over empty lines and "#" comments, and gives old option names their present ones.
std::vector<TAvOption> ParseAvOptions(const QString& lines);

// False when the object has no such option. Throws when it has but refuses the value.
bool SetAvOption(void* object, const TAvOption& option);

// Applies a preset of TOutputOptions, then those of the extra options that the encoder knows.
void ApplyEncoderOptions(AVCodecContext& encoder, const QString& preset, const QString& extOptions);

// Throws for an option that none of the objects knows.
void RequireKnownOptions(const QString& extOptions, const std::vector<void*>& objects);

}  // namespace vidomir
