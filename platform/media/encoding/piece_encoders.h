// Encodes an output's pictures in pieces at the same time, each with an encoder of its own, and hands their
// packets over in the order of the file. The pieces after the one being written wait on disk, so memory does not
// grow with the length.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/media/encoding/packet_queue.h"
#include "platform/media/encoding/piece_plan.h"
#include "platform/media/encoding/video_setup.h"

namespace vidomir {

class TPieceEncoders {
public:
    // The encoders are open alike, and each piece starts on a key frame of its own.
    struct TPart {
        TPiece Range;
        TPictureInput* Pictures = nullptr;
        const TVideoSetup* Video = nullptr;
    };

    // Starts the pieces at once. They and the output outlive this object; the output's length is -1 when it is not
    // known.
    TPieceEncoders(std::vector<TPart> parts, qint64 lengthUs);
    // Stops and joins the pieces.
    ~TPieceEncoders();

    // The next packet of the file, in the encoders' time base; nothing at the end or on a stop request. Throws
    // what a piece threw, as soon as it did.
    std::optional<ffmpeg::TPacket> Pop(std::stop_token stop);

private:
    // Of the piece that is being written; the others' wait on disk beyond these.
    static constexpr std::size_t kPacketsAhead = 16;

    // The pieces' threads write their own fields, apart from the queue, under FMutex.
    struct TChannel {
        // Its packets go to the file as they come; only a few of them wait, in memory.
        bool Head = false;
        bool Over = false;
        std::exception_ptr Error;
        qint64 Packets = 0;
        // Only the reader pops.
        TPacketQueue Queue{kPacketsAhead};
    };

    void Encode(int index, std::stop_token stop);
    void Take(TChannel& channel, ffmpeg::TPacket packet, std::stop_token stop);
    void MakeFrames(const TPart& part, const std::function<void(ffmpeg::TFrame)>& push, std::stop_token stop) const;

    const std::vector<TPart> FParts;
    const qint64 FLengthUs;

    std::mutex FMutex;
    std::condition_variable_any FChanged;
    std::deque<TChannel> FChannels;
    std::size_t FHead = 0;

    // Last, so that they end before what they use.
    std::vector<std::jthread> FThreads;
};

}  // namespace vidomir
