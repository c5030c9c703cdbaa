// Names the temporary copies of files taken out of containers, and deletes them in the end.
#pragma once

#include <QStringList>

namespace vidomir {

class TTempManager {
public:
    TTempManager();
    ~TTempManager() { ClearFiles(); }

    TTempManager(const TTempManager&) = delete;
    TTempManager& operator=(const TTempManager&) = delete;

    const QString& TempPath() const { return FTempPath; }
    const QStringList& FilesList() const { return FFilesList; }

    // Creates the empty file "<next free number><ext>" and returns its name; empty when it cannot.
    QString AddFile(const QString& ext);
    void ClearFiles();

private:
    QString FTempPath;
    int Counter = 0;
    QStringList FFilesList;
};

// The process-wide one.
TTempManager& TempManager();

}  // namespace vidomir
