// The hidden files that a job of ours keeps beside the user's files while it works, and what a killed job
// left of them, which the job's ledger lists.
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "platform/system/descriptor.h"

namespace vidomir {

// What every such name begins with, and how many hexadecimal digits make its random part.
inline constexpr const char* kHiddenPrefix = ".vidomir-";
inline constexpr qsizetype kHiddenRandomDigits = 16;

// Whether the name, without its folder, has the very form that THiddenFile gives its files: the prefix, 16
// hexadecimal digits and an extension. A user's ".vidomir-settings" or ".vidomir-my.qdr" has not.
bool IsHiddenFileName(QStringView name);

class TLedger;
class TWorkList;

// A new, empty, locked file ".vidomir-" + infix + a random part + extension. It is removed with this object
// unless Keep() was called, as after it was renamed. A ledger lists its name before it is made, so that a job
// killed at any moment leaves nothing that the next one does not find.
class THiddenFile {
public:
    THiddenFile(const QString& folder, const QString& infix, const QString& extension, TWorkList* ledger = nullptr);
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

// The work files of one job, in any folders, listed in its ledger, so that when the job is killed the next one
// removes them: only the very files that were made, never one that took their name since.
class TWorkList {
public:
    // A ledger that cannot be made, as in a home folder that cannot be written, only loses the clearing up after
    // a crash.
    TWorkList();
    ~TWorkList();

    // Makes the empty file, never through a link. 0 when it was made, else the error number: EEXIST when the
    // name is taken.
    int Create(const QString& fileName);
    // Lists the name of a hidden file about to be made, and then the file that was made.
    void Reserve(const QString& fileName);
    void Note(const QString& fileName, int descriptor);
    // Deletes a file that Create() made, while it is still that file; any other name is left alone.
    void Remove(const QString& fileName);
    bool Empty() const { return FFiles.empty(); }

private:
    void Rewrite();

    std::unique_ptr<TLedger> FLedger;
    std::map<QString, TFileIdentity> FFiles;
};

// Removes what the jobs that have ended left, as each TWorkList does when it is made.
void RemoveLeftovers();

}  // namespace vidomir
