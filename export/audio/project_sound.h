// From the project state to the timeline player, for the preview and for an export.
#pragma once

#include "export/audio/vidomir_playlist.h"
#include "project/document/project_state.h"

namespace vidomir {

// Replaces the player's clips, trim range, slide lengths, volumes and mutes by the project's, and places the
// clips on both timelines. The flags that say what Play() starts stay as they are.
void FillAudioModel(TVidomirPlayList& player, const TProjectState& project);

// What an export of the project mixes. Any thread may ask.
TAllBassPlaylists ExportPlaylists(const TProjectState& project);

}  // namespace vidomir
