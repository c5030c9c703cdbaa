#include "platform/media/encoding/piece_encoders.h"

#include "platform/media/encoding/canvas_converter.h"
#include "platform/media/encoding/muxer.h"
#include "platform/media/encoding/stage.h"

namespace vidomir {
namespace {

// How far the pictures are prepared ahead of one video encoder. An encoder takes some frames far faster
// than others, and the recording is read at an even pace, so the queue is long enough to carry the reading over a
// run of quick frames. A repeated picture shares its pixels, so this costs a dozen pictures' memory.
constexpr std::size_t kFramesAhead = 32;
// Each of several encoders is slower, and evener, than one alone, and their queues add up.
constexpr std::size_t kPieceFramesAhead = 10;

constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

// Leaves the encoding loop from inside.
struct TStopped {};

}  // namespace

TPieceEncoders::TPieceEncoders(std::vector<TPart> parts, qint64 lengthUs)
    : FParts(std::move(parts)), FLengthUs(lengthUs), FChannels(FParts.size()) {
    FChannels.front().Head = true;
    for (int index = 0; index < std::ssize(FParts); ++index)
        FThreads.emplace_back([this, index](std::stop_token stop) { Encode(index, stop); });
}

TPieceEncoders::~TPieceEncoders() = default;

std::optional<ffmpeg::TPacket> TPieceEncoders::Pop(std::stop_token stop) {
    std::unique_lock lock(FMutex);
    const auto ready = [this] {
        const TChannel& head = FChannels[FHead];
        return !head.Queue.Empty() || head.Over ||
               std::ranges::any_of(FChannels, [](const TChannel& channel) { return bool(channel.Error); });
    };
    while (FChanged.wait(lock, stop, ready)) {
        for (const TChannel& channel : FChannels) {
            if (channel.Error)
                std::rethrow_exception(channel.Error);
        }
        TChannel& head = FChannels[FHead];
        if (!head.Queue.Empty()) {
            lock.unlock();
            std::optional<ffmpeg::TPacket> packet = head.Queue.TryPop();
            // Under the lock, so that a piece waiting for room cannot miss it.
            lock.lock();
            FChanged.notify_all();
            return packet;
        }
        // A piece whose pictures ended early ends the video, as one encoder would.
        const TPiece& range = FParts[FHead].Range;
        if (FHead + 1 == FChannels.size() || (range.End >= 0 && head.Packets < range.End - range.First))
            return std::nullopt;
        FChannels[++FHead].Head = true;
    }
    return std::nullopt;
}

void TPieceEncoders::Encode(int index, std::stop_token stop) {
    const TPart& part = FParts[index];
    TChannel& channel = FChannels[index];
    std::exception_ptr error;
    try {
        const std::size_t ahead = FParts.size() == 1 ? kFramesAhead : kPieceFramesAhead;
        TStage<ffmpeg::TFrame> frames(ahead, [&](const auto& push, auto token) { MakeFrames(part, push, token); });
        AVCodecContext& encoder = *part.Video->Encoder;
        const auto take = [&](ffmpeg::TPacket packet) { Take(channel, std::move(packet), stop); };
        while (const auto frame = frames.Pop(stop))
            vidomir::Encode(encoder, frame->get(), take);
        if (!stop.stop_requested())
            vidomir::Encode(encoder, nullptr, take);
    } catch (const TStopped&) {
    } catch (...) {
        error = std::current_exception();
    }
    // Each piece at once, on its own thread: a stopped or broken encoder still holds frames.
    Empty(*part.Video->Encoder);
    const std::lock_guard lock(FMutex);
    channel.Over = true;
    channel.Error = error;
    FChanged.notify_all();
}

void TPieceEncoders::Take(TChannel& channel, ffmpeg::TPacket packet, std::stop_token stop) {
    // The last frames of a long delay take seconds to come out.
    if (stop.stop_requested())
        throw TStopped();
    packet->duration = 1;
    std::unique_lock lock(FMutex);
    if (channel.Head && !FChanged.wait(lock, stop, [&] { return channel.Queue.Size() < kPacketsAhead; }))
        throw TStopped();
    // Out of the lock: beyond the few in memory, the packet goes to disk.
    lock.unlock();
    channel.Queue.Push(std::move(packet));
    lock.lock();
    ++channel.Packets;
    FChanged.notify_all();
}

// Each frame of the output shows the input's frame that is on screen at its time.
void TPieceEncoders::MakeFrames(const TPart& part, const std::function<void(ffmpeg::TFrame)>& push,
                                std::stop_token stop) const {
    TPictureInput& input = *part.Pictures;
    const AVRational outputStep = part.Video->Encoder->time_base;
    const AVRational inputStep{input.Rate().Seconds, input.Rate().Frames};
    const auto inRange = [&](qint64 number) {
        return (part.Range.End < 0 || number < part.Range.End) &&
               (FLengthUs < 0 || av_compare_ts(number, outputStep, FLengthUs, kMicroseconds) < 0);
    };
    TCanvasConverter converter(*part.Video, input.Size());
    TFrameCanvas canvas;
    qint64 read = part.Range.FirstInput;
    for (qint64 number = part.Range.First; inRange(number); ++number) {
        for (; av_compare_ts(read, inputStep, number, outputStep) <= 0; ++read) {
            if (stop.stop_requested() || !input.Read(canvas))
                return;
        }
        ffmpeg::TFrame frame = converter.Convert(canvas);
        frame->pts = number;
        push(std::move(frame));
    }
}

}  // namespace vidomir
