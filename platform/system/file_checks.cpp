#include "platform/system/file_checks.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vidomir {
namespace {

TFileIdentity Identity(int descriptor) {
    struct statx status {};
    if (statx(descriptor, "", AT_EMPTY_PATH, STATX_INO | STATX_TYPE | STATX_UID | STATX_BTIME, &status) != 0 ||
        !S_ISREG(status.stx_mode) || status.stx_uid != geteuid())
        return {};
    const qint64 born =
        status.stx_mask & STATX_BTIME ? qint64{status.stx_btime.tv_sec} * 1'000'000'000 + status.stx_btime.tv_nsec : 0;
    int generation = 0;
    if (ioctl(descriptor, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    return {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino, born, quint32(generation)};
}

}  // namespace

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool IsOwn(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

TDescriptor CreateExclusive(const QString& path, int flags) {
    return TDescriptor(open(Encoded(path).constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

TDescriptor OpenOwn(const QString& path, struct stat& status) {
    TDescriptor file(open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file)
        return file;
    if (fstat(file.Get(), &status) != 0)
        return TDescriptor();
    if (!IsOwn(status)) {
        errno = EPERM;
        return TDescriptor();
    }
    return file;
}

TFileIdentity IdentityOf(int descriptor) {
    return Identity(descriptor);
}

void RemoveIfStill(const QString& path, const TFileIdentity& identity) {
    struct stat status {};
    const TDescriptor file = OpenOwn(path, status);
    if (identity.Node != 0 && file && Identity(file.Get()) == identity)
        unlink(Encoded(path).constData());
}

}  // namespace vidomir
