#include "platform/media/encoding/encode_task.h"

#include "platform/media/encoding/av_options.h"
#include "platform/media/encoding/canvas_converter.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

// How far the pictures and the sound are prepared ahead of the video encoder. The encoder takes some frames far
// faster than others, and the recording is read at an even pace, so the queue is long enough to carry the reading
// over a run of quick frames. A repeated picture shares its pixels, so this costs a dozen pictures' memory.
constexpr std::size_t kFramesAhead = 32;
constexpr std::size_t kSoundPacketsAhead = 128;

constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

// Leaves the encoding loop from inside.
struct TStopped {};

qint64 StartUs(const AVPacket& packet) {
    return av_rescale_q(packet.dts, packet.time_base, kMicroseconds);
}

// Encodes the sound beside the pictures, and writes it as their time comes.
class TSoundAlongside {
public:
    TSoundAlongside(TSoundTrack& track, TMuxer& muxer, int stream, std::stop_source stop)
        : FMuxer(muxer),
          FStream(stream),
          FStop(stop),
          FPackets(kSoundPacketsAhead, [&track, stop](const auto& push, auto token) {
              if (!track.Run(push, token) && !token.stop_requested())
                  std::stop_source(stop).request_stop();
          }) {}

    void WriteUpTo(qint64 timeUs) {
        while ((FNext || (FNext = FPackets.Pop(FStop.get_token()))) && StartUs(**FNext) < timeUs) {
            FMuxer.Write(FStream, **FNext);
            FNext.reset();
        }
    }

private:
    TMuxer& FMuxer;
    const int FStream;
    const std::stop_source FStop;
    std::optional<ffmpeg::TPacket> FNext;
    TStage<ffmpeg::TPacket> FPackets;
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

// The video encoder is the bottleneck, so its thread does nothing else but write the packets.
bool TEncodeTask::EncodeVideo(TOutput& output, const TProgress& progress, std::stop_token outerStop) {
    std::stop_source stop;
    const std::stop_callback forward(outerStop, [&] { stop.request_stop(); });
    TStage<ffmpeg::TFrame> frames(kFramesAhead, [&](const auto& push, auto token) { MakeFrames(output, push, token); });
    std::optional<TSoundAlongside> sound;
    if (output.Sound)
        sound.emplace(*output.Sound, output.Muxer, output.SoundStream, stop);

    AVCodecContext& encoder = *output.Video.Encoder;
    qint64 written = 0;
    const auto writtenUs = [&] { return av_rescale_q(written, encoder.time_base, kMicroseconds); };
    const auto write = [&](ffmpeg::TPacket packet) {
        // The last frames of a long delay take seconds to come out.
        if (stop.stop_requested())
            throw TStopped();
        packet->duration = 1;
        output.Muxer.Write(output.VideoStream, *packet);
        ++written;
        if (sound)
            sound->WriteUpTo(writtenUs());
        progress(written, writtenUs());
    };
    try {
        while (const auto frame = frames.Pop(stop.get_token()))
            Encode(encoder, frame->get(), write);
        if (!stop.stop_requested())
            Encode(encoder, nullptr, write);
    } catch (const TStopped&) {
    }
    return !stop.stop_requested();
}

// Each frame of the output shows the input's frame that is on screen at its time.
void TEncodeTask::MakeFrames(TOutput& output, const TStage<ffmpeg::TFrame>::TPush& push, std::stop_token stop) {
    const AVRational outputStep = output.Video.Encoder->time_base;
    const AVRational inputStep{output.Pictures->Rate().Seconds, output.Pictures->Rate().Frames};
    TCanvasConverter converter(output.Video, output.Pictures->Size());
    TFrameCanvas canvas;
    qint64 read = 0;
    for (qint64 number = 0;
         output.LengthUs < 0 || av_compare_ts(number, outputStep, output.LengthUs, kMicroseconds) < 0; ++number) {
        for (; av_compare_ts(read, inputStep, number, outputStep) <= 0; ++read) {
            if (stop.stop_requested() || !output.Pictures->Read(canvas))
                return;
        }
        ffmpeg::TFrame frame = converter.Convert(canvas);
        frame->pts = number;
        push(std::move(frame));
    }
}

}  // namespace vidomir
