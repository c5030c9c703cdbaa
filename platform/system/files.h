// Paths, listing, and the replacement of a file in one step.
#pragma once

#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

namespace vidomir {

// The folder with exactly one separator at its end; the empty path stays empty.
QString WithSeparator(const QString& folder);
// The file's folder, with its separator; empty for a bare name.
QString FolderOf(const QString& fileName);
// The name without its folder.
QString NameOf(const QString& fileName);
// The last extension with its dot; empty when there is none.
QString ExtensionOf(const QString& fileName);
// Stored names may have backslashes for separators.
QString FromStoredPath(QString path);
// The stored relative name under the folder; nothing when it is empty, absolute or climbs out.
std::optional<QString> PathInside(const QString& folder, const QString& storedName);

// True only for a regular file, so what passes can be read without blocking for ever.
bool FileExists(const QString& fileName);
bool FolderExists(const QString& folder);

// Ignores case and compares runs of digits as numbers: "2.zemt" comes before "10.zemt".
bool NaturalLess(const QString& left, const QString& right);
// Names without the folder, in natural order.
QStringList ListFiles(const QString& folder);
QStringList ListSubfolders(const QString& folder);

// The name with "_" and the number before its extension: the next one to try when the name is taken.
QString NumberedName(const QString& fileName, int number);
// Whether both names stand for one file, through links and other names.
bool SameFile(const QString& one, const QString& other);

// Creates an empty file, never through a link. 0 when it was made, else the error number: EEXIST when the
// name is taken.
int CreateNewFile(const QString& fileName);

// Nothing when the file is no regular file, cannot be read or holds more than `maxBytes`, which is checked
// before anything is read.
std::optional<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes = std::numeric_limits<qint64>::max());

// A file that the program names itself is read, copied and backed up only when the name stands for a regular file
// of this user, not for a link: a folder may carry a link of that name to any of the user's files.
bool IsOwnFile(const QString& fileName);
// Nothing when it is no such file, cannot be read or is larger than the bound.
std::optional<QByteArray> ReadOwnFile(const QString& fileName, qint64 maxSize);
// Replaces the program's own target by a copy of such a file, which is no more open to others than the source.
// False on failure.
[[nodiscard]] bool CopyOwnFile(const QString& source, const QString& target, qint64 maxSize);

// Who gave the file its name. One that the program names itself, in a folder that the user did not choose
// for it, is the program's own: it is never written through a link and replaces only a regular file of this
// user. A file that the user named may be a link, which then is replaced where it points.
enum class TFileOwner { User, Program };

class THiddenFile;
class TWorkList;

// A file under construction. It is written under a hidden name beside its target and takes the target's
// name only in Commit(); until then an existing target is whole, and without it nothing is left behind but,
// after a crash, the hidden file, which the next job removes.
class TPendingFile {
public:
    // Creates the empty hidden file, which keeps the target's extension. Throws when that is impossible or
    // the target is write-protected.
    explicit TPendingFile(const QString& target, TFileOwner owner = TFileOwner::User);
    ~TPendingFile();

    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    // The name to write to, for this program or another.
    const QString& Path() const;
    // Makes the bytes the whole content. Throws on failure.
    void Write(const QByteArray& content);
    // Flushes the content to the disk and renames it. Throws on failure.
    void Commit();

private:
    friend bool CopyOwnFile(const QString& source, const QString& target, qint64 maxSize);
    // The permission bits of the file to be; by default those of the file that it replaces, else the usual ones.
    void SetMode(unsigned mode);

    QString FTarget;
    // The ledger outlives the file that it lists.
    std::unique_ptr<TWorkList> FLedger;
    std::unique_ptr<THiddenFile> FFile;
};

// Replaces the file through a TPendingFile. Throws, with a text fit for the user, on failure.
void WriteWholeFile(const QString& fileName, const QByteArray& content, TFileOwner owner = TFileOwner::User);
// The same for callers that only report success.
[[nodiscard]] bool TryWriteWholeFile(const QString& fileName, const QByteArray& content,
                                     TFileOwner owner = TFileOwner::User);

}  // namespace vidomir
