#include "platform/media/encoding/packet_queue.h"

namespace vidomir {

void TPacketQueue::Push(ffmpeg::TPacket packet) {
    std::unique_lock lock(FMutex);
    if (FMemory.size() < FInMemory && FTaken == FSpooled) {
        FMemory.push_back(std::move(packet));
        return;
    }
    // The taker reads the spool only up to what is counted.
    lock.unlock();
    if (!FSpool)
        FSpool.emplace();
    FSpool->Append(*packet);
    lock.lock();
    ++FSpooled;
}

std::optional<ffmpeg::TPacket> TPacketQueue::TryPop() {
    std::unique_lock lock(FMutex);
    if (!FMemory.empty()) {
        ffmpeg::TPacket packet = std::move(FMemory.front());
        FMemory.pop_front();
        return packet;
    }
    if (FTaken == FSpooled)
        return std::nullopt;
    // Counted as taken at once: the giver's next packet, even one kept in memory, comes after this one.
    ++FTaken;
    lock.unlock();
    return FSpool->Next();
}

std::size_t TPacketQueue::Size() const {
    const std::lock_guard lock(FMutex);
    return FMemory.size() + std::size_t(FSpooled - FTaken);
}

}  // namespace vidomir
