// What all files of the presets database share: their container, and the names of the icons beside them.
#pragma once

#include <functional>

#include "common/store/project_file.h"

namespace vidomir {

// Hands the root to `read`. False, without calling it, when the file is missing or damaged or has another root.
bool ReadPresetFile(const QString& fileName, const QString& rootName,
                    const std::function<void(const TProjectFile&, const TElementDocXML*)>& read);
// Lets `write` fill the root and replaces the file. Throws on failure.
void WritePresetFile(const QString& fileName, const QString& rootName,
                     const std::function<void(TProjectFile&, TElementDocXML*)>& write);

QString GroupIconName(const QString& groupName);
QString DeviceIconName(const QString& groupName, const QString& deviceName);

}  // namespace vidomir
