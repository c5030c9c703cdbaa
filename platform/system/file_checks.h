// The checks that the file layer makes before it creates, reads or removes a file of the program's own. For
// platform/ only: it speaks in descriptors and the system's file status.
#pragma once

#include <QString>

#include <sys/stat.h>

#include "platform/system/descriptor.h"

namespace vidomir {

QByteArray Encoded(const QString& path);

// A regular file of this user.
bool IsOwn(const struct stat& status);

// Creates a file of that name, which must be new, and never through a link; a dangling one takes the name too.
// O_CREAT, O_EXCL, O_NOFOLLOW and O_CLOEXEC come with the flags. An empty descriptor, with errno, on failure.
TDescriptor CreateExclusive(const QString& path, int flags);

// Opens a regular file of this user for reading, neither through a link nor blocking on a device, and fills its
// status. An empty descriptor on failure, with errno, which is EPERM for a file that is not of this kind.
TDescriptor OpenOwn(const QString& path, struct stat& status);

// Empty unless it is a regular file of this user.
TFileIdentity IdentityOf(int descriptor);

// Removes the file only while the name stands for that very file, and it is a regular file of this user.
void RemoveIfStill(const QString& path, const TFileIdentity& identity);

}  // namespace vidomir
