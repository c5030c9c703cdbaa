// Items handed over in order from the threads of an encode task to another: every worker and its taker meet here
// and nowhere else. The first few wait in memory. Beyond them the giver waits for room, or, for packets, which are
// small and may run far ahead, they wait on disk, so memory does not grow with their number. The giver ends the
// channel, with an error or without.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <type_traits>

#include "platform/media/encoding/packet_spool.h"

namespace vidomir {

enum class TWhenFull {
    // The giver waits for room.
    Wait,
    // The rest wait on disk; for packets only.
    Spill,
};

// One thread gives and one takes. Each side throws when the disk fails it.
template <typename T>
class TChannel {
public:
    static constexpr bool kCanSpill = std::is_same_v<T, ffmpeg::TPacket>;

    explicit TChannel(std::size_t inMemory, TWhenFull whenFull = TWhenFull::Wait)
        : FInMemory(inMemory), FSpills(whenFull == TWhenFull::Spill) {
        if (FSpills && !kCanSpill)
            throw std::logic_error("Only packets can wait on disk");
    }

    // False, and the item is dropped, on a stop request or once the channel has ended.
    bool Push(T item, std::stop_token stop = {}) {
        std::unique_lock lock(FMutex);
        if (!FSpills && !FChanged.wait(lock, stop, [this] { return FMemory.size() < FInMemory || FOver; }))
            return false;
        if (FOver || stop.stop_requested())
            return false;
        if (FMemory.size() < FInMemory && FTaken == FSpooled) {
            FMemory.push_back(std::move(item));
            FChanged.notify_all();
            return true;
        }
        if constexpr (kCanSpill) {
            // The taker reads the spool only up to what is counted, so the disk is written out of the lock.
            lock.unlock();
            if (!FSpool)
                FSpool.emplace();
            FSpool->Append(*item);
            lock.lock();
            ++FSpooled;
            FChanged.notify_all();
        }
        return true;
    }

    // Nothing more comes. The first end holds; an error reaches the taker at once, ahead of what still waits.
    void End(std::exception_ptr error = nullptr) {
        const std::lock_guard lock(FMutex);
        if (FOver)
            return;
        FOver = true;
        FError = std::move(error);
        FChanged.notify_all();
    }

    // The next item, waiting for it. Nothing at the end or on a stop request. Throws the error that it ended with.
    std::optional<T> Pop(std::stop_token stop) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, stop, [this] { return Waiting() > 0 || FOver; });
        if (stop.stop_requested())
            return std::nullopt;
        return Take(lock);
    }

    // The same without waiting: nothing when no item is there yet, and then `over` tells whether one may come.
    std::optional<T> TryPop(bool& over) {
        std::unique_lock lock(FMutex);
        over = FOver && Waiting() == 0;
        return Take(lock);
    }

    // Given and not yet taken.
    std::size_t Size() const {
        const std::lock_guard lock(FMutex);
        return Waiting();
    }

private:
    std::size_t Waiting() const { return FMemory.size() + std::size_t(FSpooled - FTaken); }

    std::optional<T> Take(std::unique_lock<std::mutex>& lock) {
        if (FError)
            std::rethrow_exception(FError);
        if (!FMemory.empty()) {
            T item = std::move(FMemory.front());
            FMemory.pop_front();
            FChanged.notify_all();
            return item;
        }
        if constexpr (kCanSpill) {
            if (FTaken < FSpooled) {
                // Counted as taken at once: the giver's next item, even one kept in memory, comes after this one.
                ++FTaken;
                lock.unlock();
                return FSpool->Next();
            }
        }
        return std::nullopt;
    }

    const std::size_t FInMemory;
    const bool FSpills;

    mutable std::mutex FMutex;
    std::condition_variable_any FChanged;
    // Every item in memory comes before every one on disk that has not been taken.
    std::deque<T> FMemory;
    qint64 FSpooled = 0;
    qint64 FTaken = 0;
    bool FOver = false;
    std::exception_ptr FError;
    // Made by the giver before it counts its first item there; read by the taker only up to what is counted.
    std::optional<TPacketSpool> FSpool;
};

}  // namespace vidomir
