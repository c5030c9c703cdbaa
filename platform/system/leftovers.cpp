#include "platform/system/leftovers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "platform/system/descriptor.h"
#include "platform/system/errors.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

constexpr const char* kPrefix = kHiddenPrefix;
constexpr const char* kListInfix = "work-";
// A list names a job's few work files; anything longer is no list of ours.
constexpr qint64 kLongestList = 1 << 20;

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Ours(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

// Removes the file only while that name still stands for the one that is open.
void RemoveIfStill(const QString& path, const struct stat& open) {
    struct stat now {};
    if (lstat(Encoded(path).constData(), &now) == 0 && Same(now, open))
        unlink(Encoded(path).constData());
}

// When the file was made, in nanoseconds; 0 where the file system does not keep it.
qint64 BornNs(const char* path) {
    struct statx status {};
    if (statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) != 0 || !(status.stx_mask & STATX_BTIME))
        return 0;
    return qint64{status.stx_btime.tv_sec} * 1'000'000'000 + status.stx_btime.tv_nsec;
}

// A line of a list: device, node, birth and the name in the folder, percent-encoded.
void RemoveListed(const QString& folder, const QByteArray& list) {
    for (const QByteArray& line : list.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4)
            continue;
        bool read[3] = {};
        const quint64 device = fields[0].toULongLong(&read[0]);
        const quint64 node = fields[1].toULongLong(&read[1]);
        const qint64 born = fields[2].toLongLong(&read[2]);
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[3]));
        if (!std::ranges::all_of(read, std::identity()) || name.isEmpty() || name.contains('/') || name == "." ||
            name == "..")
            continue;
        const QByteArray path = Encoded(folder + name);
        struct stat status {};
        if (lstat(path.constData(), &status) == 0 && Ours(status) && status.st_dev == device && status.st_ino == node &&
            BornNs(path.constData()) == born)
            unlink(path.constData());
    }
}

const QString& Swept(const QString& folder) {
    RemoveLeftovers(folder);
    return folder;
}

}  // namespace

THiddenFile::THiddenFile(const QString& folder, const QString& infix, const QString& extension) {
    for (;;) {
        const QString unique = QString::number(QRandomGenerator::system()->generate64(), 36);
        const QString path = folder + kPrefix + infix + unique + extension;
        TDescriptor file(open(Encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file) {
            FError = errno;
            return;
        }
        // Another job may have taken it for a leftover in the moment before the lock; then it is gone.
        struct stat open {};
        struct stat named {};
        if (flock(file.Get(), LOCK_EX) != 0 || fstat(file.Get(), &open) != 0) {
            FError = errno;
            unlink(Encoded(path).constData());
            return;
        }
        if (lstat(Encoded(path).constData(), &named) == 0 && Same(open, named)) {
            FPath = path;
            FFile = std::move(file);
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

TWorkList::TWorkList(const QString& folder) : FList(Swept(folder), kListInfix, {}) {
    if (!FList)
        Fail(QString("Не удалось создать рабочий файл в папке \"%1\". %2").arg(folder, SystemErrorText(FList.Error())));
}

TWorkList::~TWorkList() {
    for (const auto& [name, identity] : FFiles)
        QFile::remove(name);
}

bool TWorkList::Create(const QString& fileName) {
    const TDescriptor file(
        open(Encoded(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    struct stat status {};
    if (!file || fstat(file.Get(), &status) != 0) {
        if (errno == EEXIST)
            return false;
        Fail(QString("Не удалось создать рабочий файл \"%1\". %2").arg(fileName, SystemErrorText(errno)));
    }
    FFiles[fileName] = {status.st_dev, status.st_ino, BornNs(Encoded(fileName).constData())};
    Rewrite();
    return true;
}

void TWorkList::Remove(const QString& fileName) {
    if (FFiles.erase(fileName) == 0)
        return;
    QFile::remove(fileName);
    Rewrite();
}

// A list that cannot be written only loses the clearing up after a crash.
void TWorkList::Rewrite() {
    QByteArray content;
    for (const auto& [name, identity] : FFiles) {
        content += QByteArray::number(identity.Device) + ' ' + QByteArray::number(identity.Node) + ' ' +
                   QByteArray::number(identity.BornNs) + ' ' +
                   name.mid(name.lastIndexOf('/') + 1).toUtf8().toPercentEncoding() + '\n';
    }
    std::ignore = FList.Rewrite(content);
}

void RemoveLeftovers(const QString& folder) {
    const QDir directory(folder.isEmpty() ? QString(".") : folder);
    const QString prefix = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
    for (const QString& name :
         directory.entryList({QString(kPrefix) + '*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QString path = prefix + name;
        const TDescriptor file(open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (!file || fstat(file.Get(), &status) != 0 || !Ours(status) || flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (name.startsWith(QString(kPrefix) + kListInfix))
            RemoveListed(prefix, ReadUpTo(file.Get(), kLongestList));
        RemoveIfStill(path, status);
    }
}

}  // namespace vidomir
