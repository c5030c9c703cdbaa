// An owned file descriptor. For platform/ only.
#pragma once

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

}  // namespace vidomir
