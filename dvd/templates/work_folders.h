// The folders that the slide editor, the DVD wizard and a DVD build make for their work, and what they put there,
// so that what a killed one left is cleared by the next.
#pragma once

#include "platform/system/made_folders.h"

namespace vidomir {

// The kinds of those folders.
inline constexpr const char* kTemplatesWork = "templates";
inline constexpr const char* kBuildWork = "work";
inline constexpr const char* kDvdFolder = "dvd";

const TMadeEntries& DvdWorkEntries();

// Makes a new folder of that name or, when the name is taken, of the first free one with "_0", "_1", ... and
// returns the name used, with a separator at its end. Throws when none can be made.
QString CreateUniqueFolder(TMadeFolders& made, const QString& parent, const QString& name, const char* kind);

}  // namespace vidomir
