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
    int Release() { return std::exchange(FValue, -1); }

private:
    int FValue;
};

// Makes the bytes the whole content of the open file. False, with errno, on failure.
inline bool Rewrite(int descriptor, const QByteArray& content) {
    if (ftruncate(descriptor, 0) != 0)
        return false;
    for (qint64 done = 0; done < content.size();) {
        const ssize_t written = pwrite(descriptor, content.constData() + done, content.size() - done, done);
        if (written >= 0)
            done += written;
        else if (errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace vidomir
