// The program's own folders and settings keys, and helpers for file names. Folders end with a separator.
#pragma once

#include <QStringList>

#include "platform/system/files.h"
#include "platform/system/settings.h"

namespace vidomir {

QString ProgramPath();
// Not created here; TAppDataManager does that.
QString UserDataPath();
QString GetMyVideosFolder();
inline constexpr auto& MyVideosPath = GetMyVideosFolder;

// Replaces each "%Name%" by that environment variable; an unknown name stays as it is.
QString ExpandEnvPath(const QString& text);

TSettingsKey OpenProgramKey();
inline constexpr auto& OpenSettingsKey = OpenProgramKey;
// The "Settings" key under the program's key.
TSettingsKey OpenSettingsSubkey();

QString ExtractFileNameNoExt(const QString& path);
inline constexpr auto& FileNameWithoutExt = ExtractFileNameNoExt;
bool CreatePathLevels(const QString& folder);
bool IsImageFile(const QString& fileName);
// False, with both lists empty, when the folder does not exist.
bool ListFolder(const QString& folder, QStringList& subfolders, QStringList& files, bool imagesOnly);

// Lists kept as UTF-8 text, one entry a line, whatever the entries hold: a line break in one is written "%0A", a
// carriage return "%0D" and the percent sign "%25". A file that cannot be read is an empty list.
QStringList ReadLines(const QString& fileName);
bool WriteLines(const QString& fileName, const QStringList& lines);

}  // namespace vidomir
