// From a preset's options to those of the export's video task.
#pragma once

#include "platform/media/encode_options.h"

namespace vidomir {

// Resolves the encoder names that only presets use, and the name of the shipped H.264 preset file.
TOutputOptions ExportTaskOptions(TOutputOptions options);

}  // namespace vidomir
