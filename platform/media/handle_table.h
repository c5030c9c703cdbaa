// Numbers that stand for objects inside input names, so that no address is ever taken from a text.
#pragma once

#include <QtGlobal>
#include <map>
#include <mutex>

namespace vidomir {

// Keeps an object in the table of its type for as long as the entry lives. A number is never used twice.
template <typename T>
class TTableHandle {
public:
    explicit TTableHandle(T& object) {
        const std::lock_guard lock(FMutex);
        FNumber = ++FLastNumber;
        FObjects[FNumber] = &object;
    }
    ~TTableHandle() {
        const std::lock_guard lock(FMutex);
        FObjects.erase(FNumber);
    }

    TTableHandle(const TTableHandle&) = delete;
    TTableHandle& operator=(const TTableHandle&) = delete;

    // Above 0.
    qint64 Number() const { return FNumber; }

    // Null for a number that stands for nothing.
    static T* Find(qint64 number) {
        const std::lock_guard lock(FMutex);
        const auto found = FObjects.find(number);
        return found == FObjects.end() ? nullptr : found->second;
    }

private:
    qint64 FNumber = 0;

    static inline std::mutex FMutex;
    static inline std::map<qint64, T*> FObjects;
    static inline qint64 FLastNumber = 0;
};

}  // namespace vidomir
