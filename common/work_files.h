// Work files in a folder that also holds the user's own files.
#pragma once

#include <QString>
#include <map>
#include <mutex>

namespace vidomir {

// Overwrites and deletes only what it created itself. Any thread may use it.
class TWorkFiles {
public:
    TWorkFiles() = default;
    ~TWorkFiles() { RemoveAll(); }

    // Creates an empty file of that name or, when the name is taken, of a numbered one beside it, and
    // returns the name used. The same request gives the same file again. Throws when none can be created.
    QString Claim(const QString& wantedName);
    // Deletes a file that Claim() returned; any other name is left alone.
    void Remove(const QString& claimedName);
    void RemoveAll();

private:
    std::mutex FMutex;
    std::map<QString, QString> FClaimedByWanted;
};

}  // namespace vidomir
