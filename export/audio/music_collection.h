// The background music that is shipped with the program.
#pragma once

#include "project/document/project_state.h"

namespace vidomir {

struct TCollectionTrack {
    QString FileName;
    QString Caption;
};

// The program's "AudioCollection" folder.
QString MusicCollectionFolder();
// The tracks whose files are in the folder, in the collection's order.
std::vector<TCollectionTrack> ListMusicCollection(const QString& folder);

// How often a track fits between the project's music and the end of its video; at least once when the project
// has no music.
qint64 RepeatsToEnd(const TProjectState& project, qint64 trackLengthMs);

}  // namespace vidomir
