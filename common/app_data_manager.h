// The per-user data folder, and the list of its files that the user deleted.
#pragma once

#include <QStringList>

namespace vidomir {

// Folder arguments end with a separator. The list is read on creation and written back on destruction.
class TAppDataManager {
public:
    TAppDataManager();
    ~TAppDataManager();

    TAppDataManager(const TAppDataManager&) = delete;
    TAppDataManager& operator=(const TAppDataManager&) = delete;

    const QString& AppDirectory() const { return FAppDirectory; }
    const QStringList& DeletingFiles() const { return FDeletingFiles; }
    void UpdateAppDirectory();

    // The subfolder, created when missing; the data folder itself when that fails.
    QString AddPath(const QString& appPathName) const;
    // Mirrors the shipped folder `path` into the subfolder, keeping the files that are already there.
    void AddPath(const QString& appPath, const QString& path, bool checkInDeletingFiles) const;
    // The file's full name; empty when its folder cannot be made or the user deleted it.
    QString AddFile(const QString& path, const QString& name, bool checkInDeletingFiles) const;
    // How many folders and files the mirroring would visit.
    int GetCountElements(const QString& appPath, const QString& path, bool checkInDeletingFiles) const;
    bool DeleteAppFile(const QString& fileName);

private:
    QString FAppDirectory;
    QStringList FDeletingFiles;
};

}  // namespace vidomir
