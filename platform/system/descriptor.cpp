#include "platform/system/descriptor.h"

#include <cerrno>

#include <unistd.h>

namespace vidomir {
namespace {

template <typename TByte, typename TCall>
bool WholeAt(TByte* bytes, qint64 size, qint64 offset, TCall call) {
    while (size > 0) {
        const ssize_t done = call(bytes, std::size_t(size), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = 0;
            return false;
        }
        bytes += done;
        offset += done;
        size -= done;
    }
    return true;
}

}  // namespace

TDescriptor::~TDescriptor() {
    if (FValue >= 0)
        close(FValue);
}

bool WriteAt(int descriptor, const void* data, qint64 size, qint64 offset) {
    return WholeAt(
        static_cast<const char*>(data), size, offset,
        [descriptor](const char* bytes, std::size_t count, qint64 at) { return pwrite(descriptor, bytes, count, at); });
}

bool ReadAt(int descriptor, void* data, qint64 size, qint64 offset) {
    return WholeAt(static_cast<char*>(data), size, offset, [descriptor](char* bytes, std::size_t count, qint64 at) {
        return pread(descriptor, bytes, count, at);
    });
}

// Written before it is cut to its length, so that a process killed in between leaves the new content, never none.
bool Rewrite(int descriptor, const QByteArray& content) {
    return WriteAt(descriptor, content.constData(), content.size(), 0) && ftruncate(descriptor, content.size()) == 0;
}

}  // namespace vidomir
