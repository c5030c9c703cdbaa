#include "platform/system/leftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/file_checks.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"

namespace vidomir {
namespace {

using namespace Qt::StringLiterals;

constexpr const char* kLedgerInfix = "work-";
constexpr int kRandomDigits = 16;
constexpr qsizetype kLongestExtension = 16;
// A ledger names a job's few work files; anything longer is no ledger of ours.
constexpr qint64 kLongestLedger = 1 << 20;
// Only jobs that were killed leave ledgers, and each sweep removes those that it finds: a folder that holds more
// costs a sweep no more than this.
constexpr int kMostLedgersPerSweep = 64;

// The prefix, the infix, the random part and, for a file beside the user's, the target's extension.
bool HasForm(QStringView name, QStringView infix, bool withExtension) {
    const QStringView prefix = u".vidomir-";
    if (!name.startsWith(prefix) || !name.sliced(prefix.size()).startsWith(infix))
        return false;
    name = name.sliced(prefix.size() + infix.size());
    if (name.size() < kRandomDigits ||
        !std::ranges::all_of(name.first(kRandomDigits), [](QChar c) { return c.isDigit() || (c >= 'a' && c <= 'f'); }))
        return false;
    const QStringView extension = name.sliced(kRandomDigits);
    return extension.isEmpty() || (withExtension && extension.startsWith('.') &&
                                   extension.size() <= kLongestExtension && !extension.contains('/'));
}

bool IsLedgerName(QStringView name) {
    return HasForm(name, QString::fromLatin1(kLedgerInfix), false);
}

// A hidden file that the job had only begun to make when it was killed: the name was listed, its identity not yet.
void RemoveUnfinished(const QString& path) {
    struct stat status {};
    const TDescriptor file = OpenOwn(path, status);
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
        RemoveIfStill(path, IdentityOf(file.Get()));
}

// A line of a ledger: device, node, birth, generation and the full path, percent-encoded. A name whose identity is
// all 0 was reserved for a hidden file.
void RemoveListed(const QByteArray& ledger) {
    for (const QByteArray& line : ledger.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 5)
            continue;
        bool read[4] = {};
        const TFileIdentity identity{fields[0].toULongLong(&read[0]), fields[1].toULongLong(&read[1]),
                                     fields[2].toLongLong(&read[2]), fields[3].toUInt(&read[3])};
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[4]));
        if (!std::ranges::all_of(read, std::identity()) || !path.startsWith('/') || path.contains(QChar::Null))
            continue;
        if (identity != TFileIdentity{})
            RemoveIfStill(path, identity);
        else if (IsHiddenFileName(NameOf(path)))
            RemoveUnfinished(path);
    }
}

struct TCloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

// Removes each ledger in the folder whose job has ended, after what it lists. The names are read one by one, so
// the folder's size costs no memory.
void RemoveDeadLedgers(const QString& folder) {
    const std::unique_ptr<DIR, TCloseFolder> directory(opendir(Encoded(folder).constData()));
    if (!directory)
        return;
    const QString prefix = WithSeparator(folder);
    int examined = 0;
    while (const dirent* entry = readdir(directory.get())) {
        // Links, folders and the like are never ours, and most names are not even near.
        if ((entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) ||
            std::strncmp(entry->d_name, kHiddenPrefix, std::strlen(kHiddenPrefix)) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsLedgerName(name))
            continue;
        if (++examined > kMostLedgersPerSweep)
            return;
        struct stat status {};
        const TDescriptor ledger = OpenOwn(prefix + name, status);
        if (!ledger || flock(ledger.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        RemoveListed(ReadUpTo(ledger.Get(), kLongestLedger));
        RemoveIfStill(prefix + name, IdentityOf(ledger.Get()));
    }
}

}  // namespace

bool IsHiddenFileName(QStringView name) {
    return HasForm(name, {}, true);
}

THiddenFile::THiddenFile(const QString& folder, const QString& infix, const QString& extension, TWorkList* ledger) {
    for (;;) {
        const QString unique =
            QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(kRandomDigits, u'0');
        const QString path = folder + kHiddenPrefix + infix + unique + extension.left(kLongestExtension);
        if (ledger)
            ledger->Reserve(path);
        TDescriptor file = CreateExclusive(path, O_RDWR);
        if (!file) {
            FError = errno;
            return;
        }
        // Another job may have taken it for a leftover in the moment before the lock; then it is gone.
        const TFileIdentity made = IdentityOf(file.Get());
        if (flock(file.Get(), LOCK_EX) != 0) {
            FError = errno;
            RemoveIfStill(path, made);
            return;
        }
        struct stat named {};
        if (lstat(Encoded(path).constData(), &named) == 0 && named.st_dev == made.Device && named.st_ino == made.Node) {
            FPath = path;
            FFile = std::move(file);
            if (ledger)
                ledger->Note(path, FFile.Get());
            return;
        }
    }
}

THiddenFile::~THiddenFile() {
    // Before its descriptor closes, which frees its lock.
    if (FFile && !FPath.isEmpty())
        unlink(Encoded(FPath).constData());
}

bool THiddenFile::Rewrite(const QByteArray& content) const {
    return vidomir::Rewrite(FFile.Get(), content);
}

TWorkList::TWorkList() {
    const QString folder = StateFolder();
    RemoveDeadLedgers(folder);
    // Without a ledger only the clearing up after a crash is lost, never the job.
    FLedger = std::make_unique<THiddenFile>(folder, kLedgerInfix, QString());
    if (!*FLedger)
        FLedger.reset();
}

TWorkList::~TWorkList() {
    for (const auto& [name, identity] : FFiles)
        RemoveIfStill(name, identity);
}

int TWorkList::Create(const QString& fileName) {
    const TDescriptor file = CreateExclusive(fileName, O_WRONLY);
    if (!file)
        return errno;
    Note(fileName, file.Get());
    return 0;
}

void TWorkList::Reserve(const QString& fileName) {
    FFiles[fileName] = {};
    Rewrite();
}

void TWorkList::Note(const QString& fileName, int descriptor) {
    FFiles[fileName] = IdentityOf(descriptor);
    Rewrite();
}

void TWorkList::Remove(const QString& fileName) {
    const auto file = FFiles.find(fileName);
    if (file == FFiles.end())
        return;
    RemoveIfStill(file->first, file->second);
    FFiles.erase(file);
    Rewrite();
}

// A ledger that cannot be written only loses the clearing up after a crash.
void TWorkList::Rewrite() {
    QByteArray content;
    for (const auto& [name, identity] : FFiles) {
        content += QByteArray::number(identity.Device) + ' ' + QByteArray::number(identity.Node) + ' ' +
                   QByteArray::number(identity.BornNs) + ' ' + QByteArray::number(identity.Generation) + ' ' +
                   QFileInfo(name).absoluteFilePath().toUtf8().toPercentEncoding() + '\n';
    }
    if (FLedger)
        std::ignore = FLedger->Rewrite(content);
}

void RemoveLeftovers() {
    RemoveDeadLedgers(StateFolder());
}

}  // namespace vidomir
