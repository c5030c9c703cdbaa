// Packets handed over in order from one thread to another. The first few wait in memory and the rest on disk, so
// the giver never waits for the taker and memory does not grow with their number.
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "platform/media/encoding/packet_spool.h"

namespace vidomir {

// One thread pushes and another pops. Both throw when the disk fails them.
class TPacketQueue {
public:
    explicit TPacketQueue(std::size_t inMemory) : FInMemory(inMemory) {}

    void Push(ffmpeg::TPacket packet);
    // The next packet; nothing when none is waiting.
    std::optional<ffmpeg::TPacket> TryPop();
    // Pushed and not yet popped.
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

private:
    const std::size_t FInMemory;

    mutable std::mutex FMutex;
    // Every packet in memory comes before every one on disk that has not been read.
    std::deque<ffmpeg::TPacket> FMemory;
    qint64 FSpooled = 0;
    qint64 FTaken = 0;
    // Made by the giver before it counts its first packet.
    std::optional<TPacketSpool> FSpool;
};

}  // namespace vidomir
