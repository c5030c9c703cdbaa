#include "platform/media/encoding/piece_encoders.h"

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/media/encoding/canvas_converter.h"
#include "platform/media/encoding/muxer.h"
#include "platform/media/encoding/stage.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

// How far the pictures are prepared ahead of one video encoder. An encoder takes some frames far faster
// than others, and the recording is read at an even pace, so the queue is long enough to carry the reading over a
// run of quick frames. A repeated picture shares its pixels, so this costs a dozen pictures' memory.
constexpr std::size_t kFramesAhead = 32;
// Each of several encoders is slower, and evener, than one alone, and their queues add up.
constexpr std::size_t kPieceFramesAhead = 10;
// Of the piece that is being written; the others' wait on disk beyond these.
constexpr std::size_t kPacketsAhead = 16;

constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

double BufferSeconds(const AVCodecContext& encoder) {
    return encoder.rc_max_rate > 0 ? double(encoder.rc_buffer_size) / double(encoder.rc_max_rate) : 0;
}

qint64 LookaheadFrames(const AVCodecContext& encoder) {
    constexpr int kUsualLookahead = 40;
    int64_t frames = -1;
    av_opt_get_int(encoder.priv_data, "rc-lookahead", 0, &frames);
    return frames >= 0 ? frames : kUsualLookahead;
}

// Only with an average bit rate to aim at, neither a quality nor a limit: with a limit the time would fill the
// encoder's buffer too.
bool AimsAtBitRate(const AVCodecContext& encoder) {
    double quality = -1;
    int64_t quantizer = -1;
    av_opt_get_double(encoder.priv_data, "crf", 0, &quality);
    av_opt_get_int(encoder.priv_data, "qp", 0, &quantizer);
    return encoder.bit_rate > 0 && encoder.rc_max_rate <= 0 && quality < 0 && quantizer < 0;
}

}  // namespace

TPieceEncoders::TPieceEncoders(TWork work, TPictureInput& pictures, std::vector<const TVideoSetup*> encoders,
                               std::stop_token stop)
    : FWork(std::move(work)),
      FPictures(pictures),
      FEncoders(std::move(encoders)),
      FForward(stop, [this] { FStop.request_stop(); }) {
    FLastPiece = int(FWork.Pieces.size()) - 1;
    FNextPiece = int(FEncoders.size());
    FSpent = std::vector<TSpent>(FEncoders.size());
    for (std::size_t piece = 0; piece < FWork.Pieces.size(); ++piece)
        FChannels.push_back(std::make_unique<TPackets>(kPacketsAhead, TWhenFull::Spill));
    for (int encoder = 0; encoder < std::ssize(FEncoders); ++encoder)
        FThreads.emplace_back([this, encoder] { Encode(encoder); });
}

TPieceEncoders::~TPieceEncoders() {
    FStop.request_stop();
}

std::optional<ffmpeg::TPacket> TPieceEncoders::Pop(std::stop_token stop) {
    while (FHead < FWork.Pieces.size()) {
        TPackets* channel = nullptr;
        {
            const std::lock_guard lock(FMutex);
            channel = FChannels[FHead].get();
        }
        std::optional<ffmpeg::TPacket> packet = channel->Pop(stop);
        if (stop.stop_requested())
            return std::nullopt;
        if (packet) {
            ++FHeadPackets;
            return packet;
        }
        // Pictures that ended early end the video, as they would with one encoder.
        const TPiece& range = FWork.Pieces[FHead];
        if (range.End < 0 || FHeadPackets < range.End - range.First)
            return std::nullopt;
        const std::lock_guard lock(FMutex);
        FChannels[FHead++].reset();
        FHeadPackets = 0;
    }
    return std::nullopt;
}

int TPieceEncoders::FirstPiece(int encoder) {
    const std::lock_guard lock(FMutex);
    return encoder <= FLastPiece ? encoder : -1;
}

int TPieceEncoders::NextPiece() {
    const std::lock_guard lock(FMutex);
    return FNextPiece <= FLastPiece ? FNextPiece++ : -1;
}

void TPieceEncoders::EndAt(int piece) {
    const std::lock_guard lock(FMutex);
    FLastPiece = std::min(FLastPiece, piece);
}

void TPieceEncoders::FailAll(const std::exception_ptr& error) {
    {
        const std::lock_guard lock(FMutex);
        for (const auto& channel : FChannels) {
            if (channel)
                channel->End(error);
        }
    }
    FStop.request_stop();
}

void TPieceEncoders::Encode(int encoder) {
    const std::stop_token stop = FStop.get_token();
    // The pieces whose packets may still come, in order, each with the encoder's time of its first frame.
    struct TOpen {
        int Piece;
        qint64 FirstPts;
    };
    std::deque<TOpen> open;
    std::vector<qint64> come(FWork.Pieces.size(), 0);
    TSpent& spent = FSpent[encoder];
    const auto take = [&](ffmpeg::TPacket packet) {
        spent.Bits.fetch_add(qint64(packet->size) * 8, std::memory_order_relaxed);
        spent.Until.store(std::max<qint64>(spent.Until.load(std::memory_order_relaxed), packet->pts + 1),
                          std::memory_order_relaxed);
        const auto kept = std::ranges::find_if(open, [&](const TOpen& piece) {
            const TPiece& range = FWork.Pieces[piece.Piece];
            return packet->pts >= piece.FirstPts &&
                   (range.End < 0 || packet->pts - piece.FirstPts < range.End - range.First);
        });
        // A frame of a lead-in.
        if (kept == open.end())
            return;
        const int piece = kept->Piece;
        const TPiece& range = FWork.Pieces[piece];
        // From the encoder's time to the file's. A piece follows its lead-in, or the frames before it, in both.
        const qint64 shift = range.First - kept->FirstPts;
        packet->pts += shift;
        packet->dts += shift;
        packet->duration = 1;
        TPackets& channel = *FChannels[piece];
        if (!channel.Push(std::move(packet)))
            return;
        if (++come[piece] == range.End - range.First) {
            channel.End();
            open.erase(kept);
        }
    };
    try {
        const std::size_t ahead = FEncoders.size() == 1 ? kFramesAhead : kPieceFramesAhead;
        TStage<TFrame> frames(ahead, [&](const auto& push, auto token) { MakeFrames(encoder, push, token); });
        AVCodecContext& context = *FEncoders[encoder]->Encoder;
        while (auto frame = frames.Pop(stop)) {
            if (frame->Piece >= 0 && (open.empty() || open.back().Piece != frame->Piece))
                open.push_back({frame->Piece, frame->Frame->pts});
            vidomir::Encode(context, frame->Frame.get(), take);
        }
        if (!stop.stop_requested())
            vidomir::Encode(context, nullptr, take);
        for (const TOpen& piece : open)
            FChannels[piece.Piece]->End();
    } catch (...) {
        FailAll(std::current_exception());
    }
}

// An encoder's rate control aims at the bit rate over all that it has encoded, and the longer it has been encoding,
// the harder it catches up on what it is behind: x264's goes by how far behind it is over the square root of its
// time. An encoder that jumps to a later piece, or that comes to the end of its first lead-in, has been encoding for
// less time than one encoder there would have, so it would catch up less and spend less. Its clock moves on, which
// gives it the bits of that time, so that it comes to the piece as far behind, for its time, as one encoder that had
// fallen behind at its own rate would be there.
qint64 TPieceEncoders::SettledTime(int encoder, qint64 time, qint64 frame) const {
    const AVCodecContext& context = *FEncoders[encoder]->Encoder;
    if (!AimsAtBitRate(context))
        return time;
    const double rate = double(context.bit_rate);
    const TSpent& spent = FSpent[encoder];
    const double step = av_q2d(context.time_base);
    // Of the packets that have come so far; the frames still inside the encoder have not been reckoned by it either.
    const double bits = double(spent.Bits.load());
    const double encoded = double(spent.Until.load()) * step;
    const double there = double(frame) * step;
    if (encoded <= 0 || there <= encoded)
        return time;
    const double behind = 1 - bits / (rate * encoded);
    // (rate * clock - bits) / sqrt(clock) = behind * rate * sqrt(there), for the square root of the clock.
    const double root = (behind * std::sqrt(there) + std::sqrt(behind * behind * there + 4 * bits / rate)) / 2;
    return time + std::max<qint64>(qint64((root * root - encoded) / step), 0);
}

// Each frame of the output shows the input's frame that is on screen at its time.
void TPieceEncoders::MakeFrames(int encoder, const std::function<void(TFrame)>& push, std::stop_token stop) {
    const TVideoSetup& video = *FEncoders[encoder];
    const TPictureWork& work = FWork.Pictures;
    const AVRational outputStep = work.OutputStep;
    // An encoder's rate control learns from the whole of what it has encoded; a new one starts from a guess. Later
    // on, its rate control has learnt all it needs. The lead-in's first frame, after a jump, would be a costly
    // key frame beside the piece's own, so there is none, but with a bit rate limit, where the lead-in fills the
    // encoder's buffer as far as one encoder's would be.
    const qint64 firstLeadIn = FirstLeadInFrames(work);
    const qint64 leadIn = FramesIn(BufferSeconds(*video.Encoder), outputStep);
    const qint64 tail = LookaheadFrames(*video.Encoder);
    // The clock moves on after the first frame that follows a piece, where frames enough follow for the times that
    // the encoder gives the next piece's frames, those of their decoding too, to be all after the jump.
    const bool jumps = tail > video.Encoder->has_b_frames + 1;
    const auto inLength = [&](qint64 number) {
        return FWork.LengthUs < 0 || av_compare_ts(number, outputStep, FWork.LengthUs, kMicroseconds) < 0;
    };

    TCanvasConverter converter(video, FPictures.Size());
    std::unique_ptr<TPictureInput> own;
    TPictureInput* input = nullptr;
    TFrameCanvas canvas;
    qint64 read = 0;
    // Past the last frame that this encoder has been given; -1 before the first.
    qint64 encodedEnd = -1;
    // The encoder's own clock goes on evenly from piece to piece, but where it jumps to a later piece. Its rate
    // control reckons the bits that it may spend by the time of a frame, so a jump forward gives it bits.
    qint64 ownTime = 0;
    // Reads on up to the frame of that number and gives it to the encoder; false when the pictures end before it.
    const auto give = [&](qint64 number, int piece, AVPictureType type) {
        for (; av_compare_ts(read, work.InputStep, number, outputStep) <= 0; ++read) {
            if (stop.stop_requested() || !input->Read(canvas))
                return false;
        }
        ffmpeg::TFrame frame = converter.Convert(canvas);
        frame->pts = ownTime++;
        frame->pict_type = type;
        push({std::move(frame), piece});
        return !stop.stop_requested();
    };
    const auto inWork = [&](qint64 number, const TPiece& range) {
        return (range.End < 0 || number < range.End) && inLength(number);
    };

    int piece = FirstPiece(encoder);
    while (piece >= 0) {
        const TPiece& range = FWork.Pieces[piece];
        const TPiece lead = LeadIn(work, FWork.Starts, range, encodedEnd, encodedEnd < 0 ? firstLeadIn : leadIn);
        // Frames that come straight after this encoder's last ones are read on; a piece that does not starts afresh.
        const bool readOn = input && lead.First == encodedEnd;
        const bool afresh = range.First > 0 && range.First != encodedEnd;
        if (!readOn) {
            canvas = {};
            own.reset();
            if (lead.First == 0) {
                input = &FPictures;
            } else {
                own = FPictures.ReadFrom(lead.FirstInput, piece);
                if (!own)
                    Fail("The pictures cannot be read in pieces");
                input = own.get();
            }
            read = lead.FirstInput;
        }
        for (qint64 number = lead.First; number < range.First; ++number) {
            if (!give(number, -1, AV_PICTURE_TYPE_NONE))
                return EndAt(piece);
            // A first lead-in starts the encoder's clock at nought, where one encoder's has been going since the
            // start: it moves on as at a jump, as many frames before the piece.
            if (jumps && encodedEnd < 0 && number == range.First - tail && number >= lead.First + tail)
                ownTime = SettledTime(encoder, ownTime, number + 1);
        }
        int next = -1;
        for (qint64 number = range.First; inWork(number, range); ++number) {
            const bool last = !inWork(number + 1, range);
            if (last)
                next = NextPiece();
            // Nothing in a piece refers to a later frame, even where this encoder goes on with the next piece:
            // the file has all of a piece before the next, so a frame of the next that a frame of this one refers to
            // would come too late. A piece that starts afresh refers to nothing before it either.
            const AVPictureType type = number == range.First && afresh                ? AV_PICTURE_TYPE_I
                                       : last && piece + 1 < std::ssize(FWork.Pieces) ? AV_PICTURE_TYPE_P
                                                                                      : AV_PICTURE_TYPE_NONE;
            if (!give(number, piece, type))
                return EndAt(piece);
        }
        encodedEnd = range.End;
        // Where this encoder does not go on, the frames after the piece still show its lookahead how much they
        // will refer to the piece's last ones, as they would in one encoder.
        for (qint64 number = range.End; next != piece + 1 && number < range.End + tail && inLength(number) &&
                                        (work.Frames < 0 || number < work.Frames);
             ++number) {
            if (!give(number, -1, AV_PICTURE_TYPE_NONE))
                break;
            if (number == range.End && next >= 0 && jumps)
                ownTime = SettledTime(encoder, ownTime, FWork.Pieces[next].First);
            encodedEnd = number + 1;
        }
        piece = next;
    }
}

}  // namespace vidomir
