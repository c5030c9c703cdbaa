#include "platform/media/audio_reader.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/media/ffmpeg.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

// Decoding starts this much before a sought position: a packet needs those before it to sound right.
constexpr int kPrerollMs = 500;
// A file with this many bad packets in a row has no more sound to give.
constexpr int kMaxBadPackets = 200;

// Marks all other streams as unwanted.
AVStream& SelectAudioStream(AVFormatContext& input) {
    const int index =
        ffmpeg::Check(av_find_best_stream(&input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0), "В файле нет звука");
    for (AVStream* stream : std::span(input.streams, input.nb_streams))
        stream->discard = stream->index == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    return *input.streams[index];
}

// The sum of the packets' durations; nothing is decoded.
qint64 CountFrames(const QString& fileName, int sampleRate) {
    const ffmpeg::TInput input = ffmpeg::OpenLocalInput(fileName);
    const AVStream& stream = SelectAudioStream(*input);
    const ffmpeg::TPacket packet = ffmpeg::NewPacket();
    qint64 duration = 0;
    for (; av_read_frame(input.get(), packet.get()) >= 0; av_packet_unref(packet.get())) {
        if (packet->stream_index == stream.index)
            duration = av_sat_add64(duration, packet->duration);
    }
    return av_rescale_q(duration, stream.time_base, {1, sampleRate});
}

// Counting reads the whole file, and a player opens its file anew for every seek.
qint64 CountFramesOnce(const QString& fileName, int sampleRate) {
    static std::mutex mutex;
    static std::map<std::tuple<QString, qint64, QDateTime, int>, qint64> counted;

    const QFileInfo file(fileName);
    const std::tuple key(file.absoluteFilePath(), file.size(), file.lastModified(), sampleRate);
    std::unique_lock lock(mutex);
    if (const auto known = counted.find(key); known != counted.end())
        return known->second;
    lock.unlock();
    const qint64 frames = CountFrames(fileName, sampleRate);
    lock.lock();
    return counted[key] = frames;
}

}  // namespace

// One pass over the file, from its start or from where Jump() lands.
class TAudioReader::TDecoding {
public:
    TDecoding(const QString& fileName, TPcmFormat format)
        : FFormat(format),
          FInput(ffmpeg::OpenLocalInput(fileName)),
          FStream(SelectAudioStream(*FInput)),
          FCodec(ffmpeg::OpenDecoder(FStream)) {
        if (!DecodeFrame())
            Fail("В файле нет звука: " + fileName);
        if (FFrame->best_effort_timestamp != AV_NOPTS_VALUE)
            FOrigin = FFrame->best_effort_timestamp;
        ConvertFrame();
    }

    qint64 Position() const { return FPosition; }

    std::optional<qint64> DeclaredFrames() const {
        const bool isPcm = av_get_exact_bits_per_sample(FCodec->codec_id) > 0;
        if (FInput->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE && !isPcm)
            return {};
        if (FStream.duration > 0) {
            // An MP3 header counts the encoder's delay as sound.
            const bool countsDelay = qstrcmp(FInput->iformat->name, "mp3") == 0;
            return FramesOf(FStream.duration - (countsDelay ? FOrigin : 0));
        }
        if (FInput->duration > 0)
            return av_rescale(FInput->duration, FFormat.SampleRate, AV_TIME_BASE);
        return {};
    }

    // Goes to the frame or to one before it. After a failure the position is unknown.
    bool Jump(qint64 frame) {
        const qint64 time = av_sat_add64(FOrigin, av_rescale_q(frame, {1, FFormat.SampleRate}, FStream.time_base));
        if (av_seek_frame(FInput.get(), FStream.index, time, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(FCodec.get());
        FResampler.reset();
        if (!DecodeFrame() || FFrame->best_effort_timestamp == AV_NOPTS_VALUE)
            return false;
        FPosition = FramesOf(av_sat_sub64(FFrame->best_effort_timestamp, FOrigin));
        ConvertFrame();
        return true;
    }

    // Up to that many frames; none at the end. They stay valid until the next call.
    std::span<const qint16> Take(qint64 frames) {
        while (FTaken == FSamples.size()) {
            if (DecodeFrame()) {
                ConvertFrame();
            } else if (FResampler) {
                Resample(nullptr, 0);
                FResampler.reset();
            } else {
                return {};
            }
        }
        const qint64 count = std::min<qint64>(frames, (FSamples.size() - FTaken) / FFormat.Channels);
        const auto taken = std::span(FSamples).subspan(FTaken, count * FFormat.Channels);
        FTaken += taken.size();
        FPosition += count;
        return taken;
    }

private:
    struct TSourceFormat {
        int SampleRate = 0;
        int Channels = 0;
        int SampleFormat = 0;

        bool operator==(const TSourceFormat&) const = default;
    };

    qint64 FramesOf(qint64 time) const { return av_rescale_q(time, FStream.time_base, {1, FFormat.SampleRate}); }

    bool DecodeFrame() {
        for (int badPackets = 0; badPackets < kMaxBadPackets;) {
            int result = avcodec_receive_frame(FCodec.get(), FFrame.get());
            if (result >= 0 || result == AVERROR_EOF)
                return result >= 0;
            if (result == AVERROR(EAGAIN))
                result = SendPacket();
            if (result < 0)
                ++badPackets;
        }
        return false;
    }

    int SendPacket() {
        if (av_read_frame(FInput.get(), FPacket.get()) < 0)
            return avcodec_send_packet(FCodec.get(), nullptr);
        const bool wanted = FPacket->stream_index == FStream.index && FPacket->size > 0;
        const int result = wanted ? avcodec_send_packet(FCodec.get(), FPacket.get()) : 0;
        av_packet_unref(FPacket.get());
        return result;
    }

    void ConvertFrame() {
        // A stream may change its format on the way.
        const TSourceFormat source{FFrame->sample_rate, FFrame->ch_layout.nb_channels, FFrame->format};
        if (!FResampler || source != FSource) {
            FSource = source;
            FResampler = NewResampler();
        }
        Resample(const_cast<const uint8_t**>(FFrame->extended_data), FFrame->nb_samples);
    }

    // Null for a format that cannot be converted; its frames are passed over.
    ffmpeg::TSoundResampler NewResampler() const {
        AVChannelLayout from = FFrame->ch_layout;
        if (from.order != AV_CHANNEL_ORDER_NATIVE)
            av_channel_layout_default(&from, FSource.Channels);
        AVChannelLayout to;
        av_channel_layout_default(&to, FFormat.Channels);
        SwrContext* context = nullptr;
        swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_S16, FFormat.SampleRate, &from,
                            static_cast<AVSampleFormat>(FSource.SampleFormat), FSource.SampleRate, 0, nullptr);
        ffmpeg::TSoundResampler resampler(context);
        // Left to itself, FFmpeg makes mono 3 dB quieter as it spreads it.
        constexpr double kMonoToStereo[] = {1, 1};
        if (context && FSource.Channels == 1 && FFormat.Channels == 2)
            swr_set_matrix(context, kMonoToStereo, 1);
        if (context && swr_init(context) < 0)
            resampler.reset();
        return resampler;
    }

    void Resample(const uint8_t** planes, int frames) {
        int made = 0;
        if (FResampler) {
            const int room = std::max(swr_get_out_samples(FResampler.get(), frames), 0);
            FSamples.resize(static_cast<size_t>(room) * FFormat.Channels);
            auto* target = reinterpret_cast<uint8_t*>(FSamples.data());
            made = room > 0 ? std::max(swr_convert(FResampler.get(), &target, room, planes, frames), 0) : 0;
        }
        FSamples.resize(static_cast<size_t>(made) * FFormat.Channels);
        FTaken = 0;
    }

    const TPcmFormat FFormat;
    const ffmpeg::TInput FInput;
    const AVStream& FStream;
    const ffmpeg::TCodec FCodec;
    const ffmpeg::TPacket FPacket = ffmpeg::NewPacket();
    const ffmpeg::TFrame FFrame = ffmpeg::NewFrame();
    // The time stamp of frame 0.
    qint64 FOrigin = 0;

    TSourceFormat FSource;
    ffmpeg::TSoundResampler FResampler;
    std::vector<qint16> FSamples;
    size_t FTaken = 0;
    qint64 FPosition = 0;
};

TAudioReader::TAudioReader(const QString& fileName, TPcmFormat format)
    : FFileName(fileName), FFormat(format), FDecoding(std::make_unique<TDecoding>(fileName, format)) {
    FLengthFrames = FDecoding->DeclaredFrames().value_or(-1);
}

TAudioReader::~TAudioReader() = default;

std::unique_ptr<TAudioReader> TAudioReader::TryOpen(const QString& fileName, TPcmFormat format) {
    try {
        return std::make_unique<TAudioReader>(fileName, format);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

qint64 TAudioReader::LengthFrames() {
    if (FLengthFrames < 0) {
        try {
            FLengthFrames = std::max<qint64>(CountFramesOnce(FFileName, FFormat.SampleRate), 0);
        } catch (const std::runtime_error&) {
            FLengthFrames = 0;
        }
    }
    return FLengthFrames;
}

void TAudioReader::Seek(qint64 frame) {
    frame = std::max<qint64>(frame, 0);
    const qint64 preroll = FFormat.FramesOfMs(kPrerollMs);
    bool isBefore = FDecoding && FDecoding->Position() <= frame;
    if (FDecoding && frame > 2 * preroll && !(isBefore && frame - FDecoding->Position() <= 2 * preroll))
        isBefore = FDecoding->Jump(frame - preroll) && FDecoding->Position() <= frame;
    if (!isBefore) {
        // Only a fresh start drops the encoder's delay for certain, and it serves files that cannot seek.
        try {
            FDecoding = std::make_unique<TDecoding>(FFileName, FFormat);
        } catch (const std::runtime_error&) {
            FDecoding.reset();
            return;
        }
    }
    while (FDecoding->Position() < frame && !FDecoding->Take(frame - FDecoding->Position()).empty()) {
    }
}

size_t TAudioReader::Read(std::span<qint16> samples) {
    size_t filled = 0;
    while (FDecoding) {
        const size_t wanted = (samples.size() - filled) / FFormat.Channels;
        const auto taken = wanted > 0 ? FDecoding->Take(wanted) : std::span<const qint16>();
        if (taken.empty())
            break;
        std::ranges::copy(taken, samples.begin() + filled);
        filled += taken.size();
    }
    return filled;
}

}  // namespace vidomir
