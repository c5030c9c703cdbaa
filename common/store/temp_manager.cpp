#include "common/store/temp_manager.h"

#include <QFile>

#include "common/paths.h"
#include "platform/system/folders.h"

namespace vidomir {

TTempManager::TTempManager() : FTempPath(TempFolder()) {}

QString TTempManager::AddFile(const QString& ext) {
    CreatePathLevels(FTempPath);
    for (;;) {
        QFile file(FTempPath + QString::number(++Counter) + ext);
        if (file.open(QFile::WriteOnly | QFile::NewOnly))
            return FFilesList.emplace_back(file.fileName());
        if (!file.exists())
            return {};
    }
}

void TTempManager::ClearFiles() {
    for (const QString& fileName : std::exchange(FFilesList, {}))
        QFile::remove(fileName);
    Counter = 0;
}

TTempManager& TempManager() {
    static TTempManager manager;
    return manager;
}

}  // namespace vidomir
