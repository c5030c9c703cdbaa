// Path texts, and the creating, naming and deleting of folders and files.
#pragma once

#include "platform/system/folders.h"

namespace vidomir {

inline constexpr auto& GetTempFolder = TempFolder;

enum class TSpecialFolder { AppData, Documents, Videos };
// Created when missing; the application-data folder when that fails.
QString GetSpecialFolder(TSpecialFolder folder);

// The form in which documents store names.
QString SlashToBackslash(QString path);
// A folder given with either separator, as the system's path with one at its end. Empty stays empty.
QString AddTrailingBackslash(const QString& folder);
// The name without its folder and extension.
QString ExtractFileTitle(const QString& path);

// Both answer False for what exists already.
bool CreateFolderPath(const QString& path);
bool CreateFileWithFolders(const QString& fileName);
// Symbolic links are removed, never followed. A folder that does not exist, as the empty path, counts as deleted.
bool DeleteFolder(const QString& path, bool clearAttributes, bool stopOnError, bool removeRoot);

// "<name>", else "<name>_0", "<name>_1" and so on, in the folder. The extension comes with its dot.
QString UniqueFolderName(const QString& folder, const QString& name);
QString UniqueFileName(const QString& folder, const QString& name, const QString& extension);

}  // namespace vidomir
