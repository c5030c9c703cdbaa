// An owned file descriptor, what tells files apart, and whole reads and writes at a position. The system's headers stay
// in the .cpp.
#pragma once

#include <QByteArray>
#include <utility>

namespace vidomir {

class TDescriptor {
public:
    explicit TDescriptor(int value = -1) : FValue(value) {}
    TDescriptor(TDescriptor&& other) noexcept : FValue(std::exchange(other.FValue, -1)) {}
    TDescriptor& operator=(TDescriptor other) noexcept {
        std::swap(FValue, other.FValue);
        return *this;
    }
    ~TDescriptor();

    explicit operator bool() const { return FValue >= 0; }
    int Get() const { return FValue; }

private:
    int FValue;
};

// What tells one file from another that took its name since: the node alone may have been given out again.
struct TFileIdentity {
    quint64 Device = 0;
    quint64 Node = 0;
    // When the file was made, in nanoseconds, and the number that the file system gives each new use of a node:
    // a file made again in the same tick of the clock may have the same node and birth. 0 where the file
    // system keeps none.
    qint64 BornNs = 0;
    quint32 Generation = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// Each repeats the call, which may do only part of its work, until all is done. False, with errno, on failure,
// and for a read also at the file's end (errno 0).
bool WriteAt(int descriptor, const void* data, qint64 size, qint64 offset);
bool ReadAt(int descriptor, void* data, qint64 size, qint64 offset);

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
bool Rewrite(int descriptor, const QByteArray& content);

}  // namespace vidomir
