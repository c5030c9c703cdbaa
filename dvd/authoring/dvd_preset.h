// The encoding preset of a DVD's menus and titles.
#pragma once

#include "dvd/templates/page_picture.h"
#include "export/presets/preset.h"

namespace vidomir {

// Qualities are numbered from the best, as the wizard lists them.
constexpr int kDefaultDvdQuality = 1;

// An unknown quality is the lowest.
TPreset GetPreset(const TDvdFrame& frame, int quality = kDefaultDvdQuality);

}  // namespace vidomir
