// Encodes an output's pictures with a few encoders at the same time, which take the pieces in turn, and hands their
// packets over in the order of the file. Each encoder is kept from piece to piece, so that its rate control knows the
// pictures as one encoder's would; before its first piece it encodes the frames before it and throws their packets
// away, and after each piece it is shown the frames that follow for as long as it looks ahead. Each piece starts on a
// key frame. The pieces after the one being written wait on disk, so memory does not grow with the length.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/media/encoding/channel.h"
#include "platform/media/encoding/piece_plan.h"
#include "platform/media/encoding/video_setup.h"

namespace vidomir {

class TPieceEncoders {
public:
    struct TWork {
        TPictureWork Pictures;
        TPieceStarts Starts;
        std::vector<TPiece> Pieces;
        // The output's length; -1 when it is not known.
        qint64 LengthUs = -1;
    };

    // Starts the encoders at once, each open alike and with a thread count of its own when there are several. The
    // first piece reads `pictures`, the others readers of their own made by it. They and the encoders outlive this
    // object.
    TPieceEncoders(TWork work, TPictureInput& pictures, std::vector<const TVideoSetup*> encoders, std::stop_token stop);
    // Stops and joins the encoders.
    ~TPieceEncoders();

    // The next packet of the file, in the encoders' time base; nothing at the end or on a stop request. Throws
    // what an encoder threw, as soon as it did.
    std::optional<ffmpeg::TPacket> Pop(std::stop_token stop);

private:
    using TPackets = TChannel<ffmpeg::TPacket>;

    // An encoder's frame, and the piece that keeps its packet; -1 for one of the lead-in.
    struct TFrame {
        ffmpeg::TFrame Frame;
        int Piece = -1;
    };

    // What an encoder has spent, from its packets.
    struct TSpent {
        std::atomic<qint64> Bits = 0;
        // Past the latest frame of those packets, in the encoder's time.
        std::atomic<qint64> Until = 0;
    };

    void Encode(int encoder);
    void MakeFrames(int encoder, const std::function<void(TFrame)>& push, std::stop_token stop);
    // The encoder's time to go on from, at `time`, where one encoder would be at that frame of the output: before it
    // jumps to a piece, or towards the end of its first lead-in.
    qint64 SettledTime(int encoder, qint64 time, qint64 frame) const;
    // Each encoder takes the piece of its own number first, so that the first pieces go to the same encoders in
    // every run; then the next piece to take, or -1.
    int FirstPiece(int encoder);
    int NextPiece();
    // The pictures end inside that piece.
    void EndAt(int piece);
    void FailAll(const std::exception_ptr& error);

    const TWork FWork;
    TPictureInput& FPictures;
    const std::vector<const TVideoSetup*> FEncoders;

    // The writer's own.
    std::size_t FHead = 0;
    qint64 FHeadPackets = 0;

    // Only the encoder that took a piece gives to its channel, and only the writer takes from it and lets it go.
    std::mutex FMutex;
    std::vector<std::unique_ptr<TPackets>> FChannels;
    int FNextPiece = 0;
    int FLastPiece = 0;
    // Each encoder's own: it adds to it, and its reader looks, for an estimate.
    std::vector<TSpent> FSpent;

    std::stop_source FStop;
    std::stop_callback<std::function<void()>> FForward;
    // Last, so that they end before what they use.
    std::vector<std::jthread> FThreads;
};

}  // namespace vidomir
