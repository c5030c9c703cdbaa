#include "common/app_data_manager.h"

#include <QFile>

#include "common/paths.h"

namespace vidomir {
namespace {

constexpr const char* kDeletedList = "DelList.txt";

}  // namespace

TAppDataManager::TAppDataManager() {
    UpdateAppDirectory();
}

TAppDataManager::~TAppDataManager() {
    WriteLines(FAppDirectory + kDeletedList, FDeletingFiles);
}

void TAppDataManager::UpdateAppDirectory() {
    FAppDirectory = UserDataPath();
    FDeletingFiles = CreatePathLevels(FAppDirectory) ? ReadLines(FAppDirectory + kDeletedList) : QStringList();
}

QString TAppDataManager::AddPath(const QString& appPathName) const {
    const QString folder = FAppDirectory + appPathName;
    return CreatePathLevels(folder) ? folder : FAppDirectory;
}

void TAppDataManager::AddPath(const QString& appPath, const QString& path, bool checkInDeletingFiles) const {
    if (!CreatePathLevels(FAppDirectory + appPath))
        return;
    for (const QString& name : ListFiles(path)) {
        // QFile::copy() leaves an existing file alone.
        if (const QString target = AddFile(appPath, name, checkInDeletingFiles); !target.isEmpty())
            QFile::copy(path + name, target);
    }
    for (const QString& name : ListSubfolders(path))
        AddPath(appPath + name + '/', path + name + '/', checkInDeletingFiles);
}

QString TAppDataManager::AddFile(const QString& path, const QString& name, bool checkInDeletingFiles) const {
    const QString fileName = FAppDirectory + path + name;
    if (!CreatePathLevels(FAppDirectory + path) || (checkInDeletingFiles && FDeletingFiles.contains(fileName)))
        return {};
    return fileName;
}

int TAppDataManager::GetCountElements(const QString& appPath, const QString& path, bool checkInDeletingFiles) const {
    int count = 1;
    if (!CreatePathLevels(FAppDirectory + appPath))
        return count;
    for (const QString& name : ListFiles(path))
        count += AddFile(appPath, name, checkInDeletingFiles).isEmpty() ? 0 : 1;
    for (const QString& name : ListSubfolders(path))
        count += GetCountElements(appPath + name + '/', path + name + '/', checkInDeletingFiles);
    return count;
}

bool TAppDataManager::DeleteAppFile(const QString& fileName) {
    if (!FileExists(fileName))
        return false;
    if (!FDeletingFiles.contains(fileName))
        FDeletingFiles.append(fileName);
    return QFile::remove(fileName);
}

}  // namespace vidomir
