// An owned file descriptor. For platform/ only.
#pragma once

#include <QByteArray>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace vidomir {

class TDescriptor {
public:
    explicit TDescriptor(int value = -1) : FValue(value) {}
    TDescriptor(TDescriptor&& other) noexcept : FValue(std::exchange(other.FValue, -1)) {}
    TDescriptor& operator=(TDescriptor other) noexcept {
        std::swap(FValue, other.FValue);
        return *this;
    }
    ~TDescriptor() {
        if (FValue >= 0)
            close(FValue);
    }

    explicit operator bool() const { return FValue >= 0; }
    int Get() const { return FValue; }

private:
    int FValue;
};

// Repeats a positioned read or write, which may do only part of its work, until all is done. False, with errno, on
// failure, and for a read also at the file's end (errno 0).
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

inline bool WriteAt(int descriptor, const void* data, qint64 size, qint64 offset) {
    return WholeAt(
        static_cast<const char*>(data), size, offset,
        [descriptor](const char* bytes, std::size_t count, qint64 at) { return pwrite(descriptor, bytes, count, at); });
}

inline bool ReadAt(int descriptor, void* data, qint64 size, qint64 offset) {
    return WholeAt(static_cast<char*>(data), size, offset, [descriptor](char* bytes, std::size_t count, qint64 at) {
        return pread(descriptor, bytes, count, at);
    });
}

// What the file holds from where it is read on, but no more than about `limit` bytes.
inline QByteArray ReadUpTo(int descriptor, qint64 limit) {
    QByteArray content;
    char buffer[4096];
    while (content.size() < limit) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0)
            content.append(buffer, count);
        else if (count == 0 || errno != EINTR)
            break;
    }
    return content;
}

// Makes the bytes the whole content of the open file. False, with errno, on failure.
inline bool Rewrite(int descriptor, const QByteArray& content) {
    return ftruncate(descriptor, 0) == 0 && WriteAt(descriptor, content.constData(), content.size(), 0);
}

}  // namespace vidomir
