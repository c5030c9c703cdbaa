#include "platform/system/file_checks.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vidomir {
namespace {

TFileIdentity Identity(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !IsOwn(status))
        return {};
    struct statx birth {};
    const qint64 born = statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &birth) == 0 && (birth.stx_mask & STATX_BTIME)
                            ? qint64{birth.stx_btime.tv_sec} * 1'000'000'000 + birth.stx_btime.tv_nsec
                            : 0;
    int generation = 0;
    if (ioctl(descriptor, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    return {quint64(status.st_dev), quint64(status.st_ino), born, quint32(generation)};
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
