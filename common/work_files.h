// Work files in a folder that also holds the user's own files.
#pragma once

#include <QString>
#include <memory>
#include <mutex>

namespace vidomir {

class TWorkList;

// Overwrites and deletes only what it created itself; what a killed job left is removed by the next one. Any
// thread may use it.
class TWorkFiles {
public:
    TWorkFiles();
    ~TWorkFiles();

    // Creates a new, empty file of that name or, when the name is taken, of the first free one with "_0",
    // "_1", ... before the extension, and returns the name used. In a folder that cannot be written, as on a
    // read-only disk, it goes to the private temp folder instead. Throws when none can be created.
    QString Claim(const QString& wantedName);
    // Deletes a file that Claim() returned; any other name is left alone.
    void Remove(const QString& claimedName);
    void RemoveAll();

private:
    std::mutex FMutex;
    std::unique_ptr<TWorkList> FList;
};

}  // namespace vidomir
