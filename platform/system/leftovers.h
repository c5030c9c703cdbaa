// The hidden files that a job of ours keeps beside the user's files while it works, and what a killed job
// left of them. Each is locked for as long as it is held, so one whose lock is free belongs to a job that has
// ended, and the next job in that folder removes it.
#pragma once

#include <QString>
#include <map>

#include "platform/system/descriptor.h"

namespace vidomir {

// What every such name begins with.
inline constexpr const char* kHiddenPrefix = ".vidomir-";

// A new, empty, locked file ".vidomir-" + infix + a random part + extension. It is removed with this object
// unless Keep() was called, as after it was renamed.
class THiddenFile {
public:
    THiddenFile(const QString& folder, const QString& infix, const QString& extension);
    ~THiddenFile();

    THiddenFile(const THiddenFile&) = delete;
    THiddenFile& operator=(const THiddenFile&) = delete;

    // False when it could not be made; Error() then tells why.
    explicit operator bool() const { return bool(FFile); }
    int Error() const { return FError; }

    const QString& Path() const { return FPath; }
    int Descriptor() const { return FFile.Get(); }
    // Makes the bytes the whole content. False, with errno, on failure.
    [[nodiscard]] bool Rewrite(const QByteArray& content) const;
    void Keep() { FPath.clear(); }

private:
    QString FPath;
    TDescriptor FFile;
    int FError = 0;
};

// The work files of one job in one folder. They are listed in a hidden file, so that when the job is killed
// the next one there removes them; only the very files that were made, never one that took their name since.
class TWorkList {
public:
    // Throws, with a text fit for the user, when the list cannot be made.
    explicit TWorkList(const QString& folder);
    ~TWorkList();

    // Makes the empty file, never through a link. False when the name is taken; throws on any other failure.
    bool Create(const QString& fileName);
    // Deletes a file that Create() made; any other name is left alone.
    void Remove(const QString& fileName);
    bool Empty() const { return FFiles.empty(); }

private:
    // The node alone could be one that the system has given again to a file made since.
    struct TIdentity {
        quint64 Device;
        quint64 Node;
        qint64 BornNs;
    };
    void Rewrite();

    THiddenFile FList;
    std::map<QString, TIdentity> FFiles;
};

// Removes the leftovers of our jobs that have ended, and what their lists name.
void RemoveLeftovers(const QString& folder);

}  // namespace vidomir
