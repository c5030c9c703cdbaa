#include "platform/media/encoding/encode_task.h"

#include "platform/media/encoding/av_options.h"
#include "platform/media/encoding/channel.h"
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
          FStop(stop),
          // A sound that may not end runs ahead of the pictures no further than its memory.
          FPackets(kSoundPacketsInMemory, ofKnownLength ? TWhenFull::Spill : TWhenFull::Wait),
          FWorker([this, &track](std::stop_token token) { Produce(track, token); }) {}

    // Writes the sound before that time. When told to wait, it waits for it; otherwise it is false while some of
    // that sound is still to come.
    bool WriteUpTo(qint64 timeUs, bool wait) {
        while (true) {
            if (!FNext) {
                bool over = false;
                FNext = wait ? FPackets.Pop(FStop.get_token()) : FPackets.TryPop(over);
                if (!FNext)
                    return wait || over;
            }
            if (StartUs(**FNext) >= timeUs)
                return true;
            FMuxer.Write(FStream, **FNext);
            FNext.reset();
        }
    }

private:
    void Produce(TSoundTrack& track, std::stop_token token) {
        std::exception_ptr error;
        try {
            const auto push = [&](ffmpeg::TPacket packet) { FPackets.Push(std::move(packet), token); };
            // An input that stopped stops the task.
            if (!track.Run(push, token) && !token.stop_requested())
                FStop.request_stop();
        } catch (...) {
            error = std::current_exception();
        }
        FPackets.End(error);
    }

    TMuxer& FMuxer;
    const int FStream;
    std::stop_source FStop;
    // The first packet that is not written yet.
    std::optional<ffmpeg::TPacket> FNext;
    TChannel<ffmpeg::TPacket> FPackets;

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
        EmptyEncoders(*output);
        // What was recorded before an input broke stays playable, if the file can still be written.
        av_write_trailer(output->Muxer.Context());
        throw;
    }
    if (!whole)
        EmptyEncoders(*output);
    output->Muxer.Close();
    return whole;
}

// By now the threads that fed them have ended.
void TEncodeTask::EmptyEncoders(TOutput& output) {
    if (output.Video.Encoder)
        Empty(*output.Video.Encoder);
    for (TVideoSetup& more : output.MoreEncoders)
        Empty(*more.Encoder);
    if (output.Sound)
        Empty(output.Sound->Encoder());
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
    output.Work = {
        .Frames =
            output.LengthUs < 0 ? -1 : av_rescale_q_rnd(output.LengthUs, kMicroseconds, encoder.time_base, AV_ROUND_UP),
        .OutputStep = encoder.time_base,
        .InputStep = {rate.Seconds, rate.Frames},
        .FrameSize = {encoder.width, encoder.height},
    };
    // The other encoders keep the machine busy on their own.
    const int count = encoder.codec_id == AV_CODEC_ID_H264 ? PieceCount(output.Work) : 1;
    if (count > 1)
        output.Starts = output.Pictures->PieceStarts();
    // Where no key frames are asked for, x264 puts one every 250 frames, and others where the pictures change.
    constexpr int kX264KeyInterval = 250;
    output.Plan =
        PlanPieces(output.Work, output.Starts, count, encoder.gop_size > 0 ? encoder.gop_size : kX264KeyInterval);
    const int encoders = std::min(count, int(output.Plan.size()));
    const int threads = encoder.codec_id == AV_CODEC_ID_H264 ? ThreadsPerPiece(output.Work, encoders) : 0;
    if (threads > 0)
        output.Video = OpenVideoEncoder(container, options, *output.Pictures, threads);
    if (encoders == 1)
        return;
    for (int more = 1; more < encoders; ++more) {
        TVideoSetup video = OpenVideoEncoder(container, options, *output.Pictures, threads);
        if (!SameHeaders(*video.Encoder, *output.Video.Encoder)) {
            output.MoreEncoders.clear();
            output.Plan = PlanPieces(output.Work, {}, 1);
            return;
        }
        output.MoreEncoders.push_back(std::move(video));
    }
}

bool TEncodeTask::EncodeVideo(TOutput& output, const TProgress& progress, std::stop_token outerStop) {
    std::stop_source stop;
    const std::stop_callback forward(outerStop, [&] { stop.request_stop(); });
    std::vector<const TVideoSetup*> encoders{&output.Video};
    for (const TVideoSetup& more : output.MoreEncoders)
        encoders.push_back(&more);
    TPieceEncoders pieces({output.Work, output.Starts, output.Plan, output.LengthUs}, *output.Pictures,
                          std::move(encoders), stop.get_token());
    std::optional<TSoundAlongside> sound;
    if (output.Sound)
        sound.emplace(*output.Sound, output.Muxer, output.SoundStream, output.LengthUs >= 0, stop);

    // Pictures whose sound has not been encoded yet wait here, so that the encoders do not wait for the sound.
    TChannel<ffmpeg::TPacket> late(kLatePacketsInMemory, TWhenFull::Spill);
    std::optional<ffmpeg::TPacket> held;
    const AVRational step = output.Video.Encoder->time_base;
    qint64 written = 0;
    const auto writeDue = [&](bool waitForSound) {
        bool over = false;
        while (held || (held = late.TryPop(over))) {
            const qint64 endUs = av_rescale_q(written + 1, step, kMicroseconds);
            if (sound && !sound->WriteUpTo(endUs, waitForSound))
                return;
            output.Muxer.Write(output.VideoStream, **held);
            held.reset();
            ++written;
        }
    };
    // The gauge shows what is in the file: the encoders may be far ahead, and a later write may still fail.
    while (auto packet = pieces.Pop(stop.get_token())) {
        late.Push(std::move(*packet));
        writeDue(false);
        progress(written, av_rescale_q(written, step, kMicroseconds));
    }
    if (!stop.stop_requested())
        writeDue(true);
    return !stop.stop_requested();
}

}  // namespace vidomir
