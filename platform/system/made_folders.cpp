#include "platform/system/made_folders.h"

#include <QDir>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "platform/system/descriptor.h"
#include "platform/system/errors.h"
#include "platform/system/folders.h"
#include "platform/system/leftovers.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

constexpr const char* kLedgerInfix = "made-";
// A ledger names a job's few folders; anything longer is no ledger of ours.
constexpr qint64 kLongestLedger = 1 << 16;
// A DVD's folders hold a few dozen entries; a sweep does bounded work whatever it meets.
constexpr int kMostEntries = 10'000;

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString LedgerFolder() {
    const QString folder = StateFolder() + "made/";
    QDir().mkpath(folder);
    return folder;
}

// Removes the entry, a folder with all it holds, never through a link. Counts down the entries that it may touch.
void RemoveTree(const QString& path, int& budget) {
    struct stat status {};
    if (--budget < 0 || lstat(Encoded(path).constData(), &status) != 0 || status.st_uid != geteuid())
        return;
    if (S_ISDIR(status.st_mode)) {
        const QDir folder(path);
        for (const QString& name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
            RemoveTree(path + '/' + name, budget);
        rmdir(Encoded(path).constData());
    } else {
        unlink(Encoded(path).constData());
    }
}

// The folder, when it is still the one that was made.
void RemoveMade(const QString& folder, quint64 device, quint64 node, const QStringList& entries) {
    struct stat status {};
    if (lstat(Encoded(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        status.st_dev != device || status.st_ino != node)
        return;
    int budget = kMostEntries;
    const QDir made(folder);
    for (const QString& name : made.entryList(
             entries, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
             QDir::NoSort))
        RemoveTree(folder + '/' + name, budget);
    rmdir(Encoded(folder).constData());
}

// A line: device, node, kind and the folder's whole path, percent-encoded.
void RemoveListed(const QByteArray& ledger, const TMadeEntries& entries) {
    for (const QByteArray& line : ledger.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4)
            continue;
        bool read[2] = {};
        const quint64 device = fields[0].toULongLong(&read[0]);
        const quint64 node = fields[1].toULongLong(&read[1]);
        const auto kind = entries.find(QString::fromUtf8(fields[2]));
        const QString folder = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[3]));
        if (read[0] && read[1] && kind != entries.end() && QDir::isAbsolutePath(folder))
            RemoveMade(folder, device, node, kind->second);
    }
}

}  // namespace

TMadeFolders::TMadeFolders() : FLedger(std::make_unique<THiddenFile>(LedgerFolder(), kLedgerInfix, ".list")) {
    if (!*FLedger)
        Fail(QString("Не удалось создать рабочий файл в папке \"%1\". %2")
                 .arg(LedgerFolder(), SystemErrorText(FLedger->Error())));
}

TMadeFolders::~TMadeFolders() = default;

bool TMadeFolders::Create(const QString& folder, const QString& kind) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat status {};
    if (mkdir(Encoded(path).constData(), 0777) != 0 || lstat(Encoded(path).constData(), &status) != 0) {
        if (errno == EEXIST)
            return false;
        Fail(QString("Не удалось создать папку \"%1\". %2").arg(path, SystemErrorText(errno)));
    }
    FFolders[path] = {status.st_dev, status.st_ino, kind};
    Rewrite();
    return true;
}

void TMadeFolders::Remove(const QString& folder, const TMadeEntries& entries) {
    const auto made = FFolders.find(QDir::cleanPath(QDir(folder).absolutePath()));
    if (made == FFolders.end())
        return;
    if (const auto kind = entries.find(made->second.Kind); kind != entries.end())
        RemoveMade(made->first, made->second.Device, made->second.Node, kind->second);
    FFolders.erase(made);
    Rewrite();
}

// A ledger that cannot be written only loses the clearing up after a crash.
void TMadeFolders::Rewrite() {
    QByteArray content;
    for (const auto& [path, identity] : FFolders) {
        content += QByteArray::number(identity.Device) + ' ' + QByteArray::number(identity.Node) + ' ' +
                   identity.Kind.toUtf8() + ' ' + path.toUtf8().toPercentEncoding() + '\n';
    }
    std::ignore = FLedger->Rewrite(content);
}

void RemoveMadeLeftovers(const TMadeEntries& entries) {
    const QString folder = LedgerFolder();
    for (const QString& name : QDir(folder).entryList({QString(kHiddenPrefix) + kLedgerInfix + '*'},
                                                      QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QString path = folder + name;
        const TDescriptor file(open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        // A held lock is a job that still runs.
        if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
            flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        RemoveListed(ReadUpTo(file.Get(), kLongestLedger), entries);
        unlink(Encoded(path).constData());
    }
}

}  // namespace vidomir
