// Converts the project into the one video file that every title of a DVD plays.
#pragma once

#include <optional>
#include <stop_token>

#include "export/pipeline/conversion_events.h"
#include "platform/media/encode_options.h"

namespace vidomir {

struct TProjectState;

// Blocks until the title is written, so it belongs on a job's thread. The title carries the project's mixed sound,
// the same as an exported file. Returns the DVD preset's options with the title's name, "Temp." and the preset's
// extension in the recording's folder, as their FileName; nothing when it was stopped. Throws, with a text fit
// for the user, on any failure. No other file is left behind, and no title unless it is complete.
std::optional<TOutputOptions> CreateVideoFile(const TProjectState& project, const TOutputOptions& preset,
                                              const TConversionEvents& events, std::stop_token stop);

}  // namespace vidomir
