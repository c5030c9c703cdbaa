#include "platform/media/encoding/encode_task.h"

#include "platform/media/encoding/av_options.h"
#include "platform/media/encoding/packet_queue.h"
#include "platform/media/encoding/piece_encoders.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr std::size_t kSoundPacketsInMemory = 128;
constexpr std::size_t kLatePacketsInMemory = 16;

constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

qint64 StartUs(const AVPacket& packet) {
    return av_rescale_q(packet.dts, packet.time_base, kMicroseconds);
}

// Pieces decode alike only when their encoders describe the stream alike.
bool SameHeaders(const AVCodecContext& one, const AVCodecContext& other) {
    return one.extradata_size == other.extradata_size &&
           std::equal(one.extradata, one.extradata + one.extradata_size, other.extradata);
}

// Encodes the sound beside the pictures and writes it as their time comes. When the output's length is known, the
// sound is encoded as fast as it can be, so that the end of the pictures does not wait for it.
class TSoundAlongside {
public:
    TSoundAlongside(TSoundTrack& track, TMuxer& muxer, int stream, bool ofKnownLength, std::stop_source stop)
        : FMuxer(muxer),
          FStream(stream),
          FRunAhead(ofKnownLength),
          FStop(stop),
          FWorker([this, &track](std::stop_token token) { Produce(track, token); }) {}

    // Whether all of the sound before that time is encoded. Does not wait.
    bool HasCome(qint64 timeUs) {
        const std::lock_guard lock(FMutex);
        return FOver || FCameUs >= timeUs;
    }

    // Writes the sound before that time, waiting for it.
    void WriteUpTo(qint64 timeUs) {
        while (AVPacket* packet = Next()) {
            if (StartUs(*packet) >= timeUs)
                return;
            FMuxer.Write(FStream, *packet);
            FNext.reset();
        }
    }

private:
    // Null at the end or on a stop request.
    AVPacket* Next() {
        if (!FNext) {
            std::unique_lock lock(FMutex);
            if (!FChanged.wait(lock, FStop.get_token(), [this] { return FWaiting > 0 || FOver; }))
                return nullptr;
            if (FError)
                std::rethrow_exception(FError);
            if (FWaiting == 0)
                return nullptr;
            --FWaiting;
            FChanged.notify_all();
            lock.unlock();
            FNext = FPackets.TryPop();
        }
        return FNext->get();
    }

    void Produce(TSoundTrack& track, std::stop_token token) {
        std::exception_ptr error;
        try {
            const auto push = [&](ffmpeg::TPacket packet) {
                const qint64 startUs = StartUs(*packet);
                FPackets.Push(std::move(packet));
                std::unique_lock lock(FMutex);
                ++FWaiting;
                FCameUs = startUs;
                FChanged.notify_all();
                // A sound that may not end runs ahead of the pictures no further than its memory.
                FChanged.wait(lock, token, [this] { return FRunAhead || FWaiting < kSoundPacketsInMemory; });
            };
            // An input that stopped stops the task.
            if (!track.Run(push, token) && !token.stop_requested())
                FStop.request_stop();
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(FMutex);
        FError = error;
        FOver = true;
        FChanged.notify_all();
    }

    TMuxer& FMuxer;
    const int FStream;
    const bool FRunAhead;
    std::stop_source FStop;
    std::optional<ffmpeg::TPacket> FNext;

    std::mutex FMutex;
    std::condition_variable_any FChanged;
    TPacketQueue FPackets{kSoundPacketsInMemory};
    // Encoded and not yet taken, and the start of the last one.
    std::size_t FWaiting = 0;
    qint64 FCameUs = std::numeric_limits<qint64>::min();
    bool FOver = false;
    std::exception_ptr FError;

    // Last, so that it ends before what it uses.
    std::jthread FWorker;
};

}  // namespace

void TEncodeTask::AddInput(const QString& name, const TInputOptions& options) {
    if (FOutput)
        Fail("The task's output is already set");
    TEncodeInput input = OpenEncodeInput(options.ForceFormat, name);
    QString content;
    if (auto* sound = std::get_if<std::unique_ptr<TSoundInput>>(&input)) {
        const TWaveFormat format = (*sound)->Format();
        content = QString("Audio: %1 Hz, %2 channels, %3 bits")
                      .arg(format.SampleRate)
                      .arg(format.Channels)
                      .arg(format.BitsPerSample);
        FSounds.push_back(std::move(*sound));
    } else {
        if (FPictures)
            Fail("The task already has its pictures");
        FPictures = std::move(std::get<std::unique_ptr<TPictureInput>>(input));
        const QSize size = FPictures->Size();
        const TFrameRate rate = FPictures->Rate();
        content =
            QString("Video: %1x%2, %3/%4 fps").arg(size.width()).arg(size.height()).arg(rate.Frames).arg(rate.Seconds);
    }
    FDescription += QString(FDescription.isEmpty() ? "" : "\n") + QString("Input from '%1': %2").arg(name, content);
}

void TEncodeTask::SetOutput(const QString& fileName, const TOutputOptions& options) {
    const TContainer container(options, fileName);
    const bool withPictures = FPictures && !options.DisableVideo && container.HoldsPictures();
    const bool withSound = !FSounds.empty() && !options.DisableAudio;
    if (!withPictures && !withSound)
        Fail("В файле не будет ни видео, ни звука");

    auto output = std::make_unique<TOutput>(TMuxer(container, options));
    output->LengthUs = options.TimeLength;
    std::vector<void*> optionHolders{output->Muxer.Context()};
    if (withPictures) {
        output->Pictures = std::move(FPictures);
        output->Video = OpenVideoEncoder(container, options, *output->Pictures);
        SplitPictures(*output, container, options);
        output->VideoStream = output->Muxer.AddStream(*output->Video.Encoder, options.VideoLanguage);
        optionHolders.push_back(output->Video.Encoder.get());
    }
    if (withSound) {
        FSounds.resize(options.Join ? FSounds.size() : 1);
        output->Sound.emplace(std::exchange(FSounds, {}), container, options, withPictures);
        output->SoundStream = output->Muxer.AddStream(output->Sound->Encoder(), options.AudioLanguage);
        optionHolders.push_back(&output->Sound->Encoder());
    }
    RequireKnownOptions(options.ExtOptions, optionHolders);
    output->Muxer.Open(fileName);

    const qint64 inputUs = withPictures ? 0 : output->Sound->DurationUs();
    const qint64 limitUs = std::max<qint64>(options.TimeLength, 0);
    FDurationUs = inputUs > 0 && limitUs > 0 ? std::min(inputUs, limitUs) : std::max(inputUs, limitUs);
    FOutput = std::move(output);
}

bool TEncodeTask::Run(const TProgress& progress, std::stop_token stop) {
    const std::unique_ptr<TOutput> output = std::move(FOutput);
    FPictures.reset();
    FSounds.clear();
    if (!output)
        Fail("The task has no output, or has run already");

    bool whole = false;
    try {
        whole = output->Pictures ? EncodeVideo(*output, progress, stop) : EncodeSound(*output, progress, stop);
    } catch (const std::exception&) {
        // What was recorded before an input broke stays playable, if the file can still be written.
        av_write_trailer(output->Muxer.Context());
        throw;
    }
    output->Muxer.Close();
    return whole;
}

bool TEncodeTask::EncodeSound(TOutput& output, const TProgress& progress, std::stop_token stop) {
    const auto write = [&](ffmpeg::TPacket packet) {
        const qint64 timeUs = StartUs(*packet);
        output.Muxer.Write(output.SoundStream, *packet);
        progress(0, std::max<qint64>(timeUs, 0));
    };
    return output.Sound->Run(write, stop);
}

void TEncodeTask::SplitPictures(TOutput& output, const TContainer& container, const TOutputOptions& options) {
    const AVCodecContext& encoder = *output.Video.Encoder;
    const TFrameRate rate = output.Pictures->Rate();
    const TPictureWork work{
        .Frames =
            output.LengthUs < 0 ? -1 : av_rescale_q_rnd(output.LengthUs, kMicroseconds, encoder.time_base, AV_ROUND_UP),
        .OutputStep = encoder.time_base,
        .InputStep = {rate.Seconds, rate.Frames},
        .FrameSize = {encoder.width, encoder.height},
    };
    // The other encoders keep the machine busy on their own.
    const int count = encoder.codec_id == AV_CODEC_ID_H264 ? PieceCount(work) : 1;
    output.Plan = PlanPieces(work, count > 1 ? output.Pictures->PieceStarts() : TPieceStarts{}, count);
    if (output.Plan.size() == 1)
        return;

    const int threads = ThreadsPerPiece(int(output.Plan.size()));
    output.Video = OpenVideoEncoder(container, options, *output.Pictures, threads);
    for (int piece = 1; piece < std::ssize(output.Plan); ++piece) {
        std::unique_ptr<TPictureInput> pictures = output.Pictures->ReadFrom(output.Plan[piece].FirstInput, piece);
        TVideoSetup video;
        if (pictures)
            video = OpenVideoEncoder(container, options, *pictures, threads);
        if (!pictures || !SameHeaders(*video.Encoder, *output.Video.Encoder)) {
            output.Plan.resize(piece);
            output.Plan.back().End = work.Frames;
            return;
        }
        output.LaterPieces.push_back({std::move(pictures), std::move(video)});
    }
}

bool TEncodeTask::EncodeVideo(TOutput& output, const TProgress& progress, std::stop_token outerStop) {
    std::stop_source stop;
    const std::stop_callback forward(outerStop, [&] { stop.request_stop(); });
    std::vector<TPieceEncoders::TPart> parts{{output.Plan.front(), output.Pictures.get(), &output.Video}};
    for (std::size_t piece = 1; piece < output.Plan.size(); ++piece) {
        TLaterPiece& later = output.LaterPieces[piece - 1];
        parts.push_back({output.Plan[piece], later.Pictures.get(), &later.Video});
    }
    TPieceEncoders encoders(std::move(parts), output.LengthUs);
    std::optional<TSoundAlongside> sound;
    if (output.Sound)
        sound.emplace(*output.Sound, output.Muxer, output.SoundStream, output.LengthUs >= 0, stop);

    // Pictures whose sound has not been encoded yet wait here, so that the encoders do not wait for the sound.
    TPacketQueue late(kLatePacketsInMemory);
    std::optional<ffmpeg::TPacket> held;
    const AVRational step = output.Video.Encoder->time_base;
    qint64 written = 0;
    const auto writeDue = [&](bool waitForSound) {
        while (held || (held = late.TryPop())) {
            const qint64 endUs = av_rescale_q(written + 1, step, kMicroseconds);
            if (sound && !waitForSound && !sound->HasCome(endUs))
                return;
            output.Muxer.Write(output.VideoStream, **held);
            held.reset();
            ++written;
            if (sound)
                sound->WriteUpTo(endUs);
        }
    };
    // The gauge shows what is in the file: the encoders may be far ahead, and a later write may still fail.
    while (auto packet = encoders.Pop(stop.get_token())) {
        late.Push(std::move(*packet));
        writeDue(false);
        progress(written, av_rescale_q(written, step, kMicroseconds));
    }
    if (!stop.stop_requested())
        writeDue(true);
    return !stop.stop_requested();
}

}  // namespace vidomir
