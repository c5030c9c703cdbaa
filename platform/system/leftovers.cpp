#include "platform/system/leftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/file_checks.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/ledger.h"

namespace vidomir {
namespace {

using namespace Qt::StringLiterals;

constexpr const char* kLedgerInfix = "work-";
constexpr qsizetype kLongestExtension = 16;
constexpr TLedgerBounds kBounds{.LongestLedger = 1 << 20};

// The prefix, the random part and, for a file beside the user's, the target's extension.
bool HasForm(QStringView name) {
    const QLatin1StringView prefix(kHiddenPrefix);
    if (!name.startsWith(prefix))
        return false;
    name = name.sliced(prefix.size());
    if (name.size() < kHiddenRandomDigits || !std::ranges::all_of(name.first(kHiddenRandomDigits), [](QChar c) {
            return c.isDigit() || (c >= 'a' && c <= 'f');
        }))
        return false;
    const QStringView extension = name.sliced(kHiddenRandomDigits);
    return extension.isEmpty() ||
           (extension.startsWith('.') && extension.size() <= kLongestExtension && !extension.contains('/'));
}

// A hidden file that the job had only begun to make when it was killed: the name was listed, its identity not yet.
void RemoveUnfinished(const QString& path) {
    struct stat status {};
    const TDescriptor file = OpenOwn(path, status);
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
        RemoveIfStill(path, IdentityOf(file.Get()));
}

// A line of a ledger: device, node, birth and generation of the file at the path. A name whose identity is all 0
// was reserved for a hidden file.
void RemoveListed(const TLedgerLine& line) {
    if (line.Words.size() != 4)
        return;
    bool read[4] = {};
    const TFileIdentity identity{line.Words[0].toULongLong(&read[0]), line.Words[1].toULongLong(&read[1]),
                                 line.Words[2].toLongLong(&read[2]), line.Words[3].toUInt(&read[3])};
    if (!std::ranges::all_of(read, std::identity()))
        return;
    if (identity != TFileIdentity{})
        RemoveIfStill(line.Path, identity);
    else if (IsHiddenFileName(NameOf(line.Path)))
        RemoveUnfinished(line.Path);
}

void RemoveDeadLedgers() {
    SweepEndedLedgers(StateFolder(), kLedgerInfix, QString(), kBounds, RemoveListed);
}

}  // namespace

bool IsHiddenFileName(QStringView name) {
    return HasForm(name);
}

THiddenFile::THiddenFile(const QString& folder, const QString& infix, const QString& extension, TWorkList* ledger) {
    for (;;) {
        const QString unique =
            QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(kHiddenRandomDigits, u'0');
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
    RemoveDeadLedgers();
    // Without a ledger only the clearing up after a crash is lost, never the job.
    FLedger = std::make_unique<TLedger>(StateFolder(), kLedgerInfix, QString());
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

void TWorkList::Rewrite() {
    std::vector<TLedgerLine> lines;
    for (const auto& [name, identity] : FFiles) {
        lines.push_back({{QByteArray::number(identity.Device), QByteArray::number(identity.Node),
                          QByteArray::number(identity.BornNs), QByteArray::number(identity.Generation)},
                         QFileInfo(name).absoluteFilePath()});
    }
    FLedger->Rewrite(lines);
}

void RemoveLeftovers() {
    RemoveDeadLedgers();
}

}  // namespace vidomir
