#include "platform/media/encoding/muxer.h"

#include <QFile>
#include <new>

#include "platform/media/encoding/av_options.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kDvdPacketSize = 2048;
constexpr int kDvdMuxRate = 10'080'000;
constexpr double kUsualMuxDelaySeconds = 0.7;

const QString kWriteError = QStringLiteral("Не удалось записать файл");

}  // namespace

TMuxer::TMuxer(const TContainer& container, const TOutputOptions& options) {
    AVFormatContext* context = nullptr;
    ffmpeg::Check(avformat_alloc_output_context2(&context, &container.Format(), nullptr, nullptr),
                  "Не удалось создать файл видео");
    FContext.reset(context);

    const auto set = [&](const char* name, qint64 value) {
        if (value > 0)
            SetAvOption(context, {name, QByteArray::number(value)});
    };
    set("packetsize", container.IsDvd() ? kDvdPacketSize : options.PacketSize);
    set("muxrate", container.IsDvd() ? kDvdMuxRate : options.MuxRate);
    set("preload", Round(options.MuxPreload * AV_TIME_BASE));
    set("max_delay", Round((options.MuxDelay > 0 ? options.MuxDelay : kUsualMuxDelaySeconds) * AV_TIME_BASE));
    // Keeps the chunk with the library's name out of the header.
    if (container.Is({"wav"}))
        context->flags |= AVFMT_FLAG_BITEXACT;
    for (const TAvOption& option : ParseAvOptions(options.ExtOptions))
        SetAvOption(context, option);
}

int TMuxer::AddStream(const AVCodecContext& encoder, const QString& language) {
    AVStream* stream = avformat_new_stream(FContext.get(), nullptr);
    if (!stream)
        throw std::bad_alloc();
    AVCodecParameters& parameters = *stream->codecpar;
    ffmpeg::Check(avcodec_parameters_from_context(&parameters, &encoder), "Не удалось добавить поток в файл");
    stream->time_base = encoder.time_base;
    stream->avg_frame_rate = encoder.framerate;
    stream->sample_aspect_ratio = encoder.sample_aspect_ratio;
    if (!language.isEmpty())
        av_dict_set(&stream->metadata, "language", language.toUtf8(), 0);

    // Containers know H.263+ only as H.263, whose decoders read it.
    if (parameters.codec_id == AV_CODEC_ID_H263P)
        parameters.codec_id = AV_CODEC_ID_H263;
    // A tag that the container has no place for would make it refuse the stream.
    const auto* tags = FContext->oformat->codec_tag;
    if (!tags || av_codec_get_id(tags, parameters.codec_tag) != parameters.codec_id)
        parameters.codec_tag = 0;

    // The decoder's buffer size, which MPEG muxers plan by, travels as side data.
    for (const AVPacketSideData& side : std::span(encoder.coded_side_data, encoder.nb_coded_side_data)) {
        uint8_t* copy = av_stream_new_side_data(stream, side.type, side.size);
        if (!copy)
            throw std::bad_alloc();
        std::copy_n(side.data, side.size, copy);
    }
    return stream->index;
}

void TMuxer::Open(const QString& fileName) {
    // The prefix keeps a name with a colon from being taken for a protocol.
    ffmpeg::Check(avio_open(&FContext->pb, QByteArray("file:" + QFile::encodeName(fileName)), AVIO_FLAG_WRITE),
                  QString("Не удалось открыть файл \"%1\"").arg(fileName));
    FFile.reset(FContext->pb);
    ffmpeg::Check(avformat_write_header(FContext.get(), nullptr), "Не удалось начать запись файла");
}

void TMuxer::Write(int stream, AVPacket& packet) {
    const AVRational timeBase = FContext->streams[stream]->time_base;
    av_packet_rescale_ts(&packet, packet.time_base, timeBase);
    packet.time_base = timeBase;
    packet.stream_index = stream;
    ffmpeg::Check(av_interleaved_write_frame(FContext.get(), &packet), kWriteError);
}

void TMuxer::Close() {
    ffmpeg::Check(av_write_trailer(FContext.get()), kWriteError);
    FContext->pb = nullptr;
    ffmpeg::Check(avio_close(FFile.release()), kWriteError);
}

void Encode(AVCodecContext& encoder, const AVFrame* frame, const std::function<void(ffmpeg::TPacket)>& take) {
    int code = avcodec_send_frame(&encoder, frame);
    while (code >= 0) {
        ffmpeg::TPacket packet = ffmpeg::NewPacket();
        code = avcodec_receive_packet(&encoder, packet.get());
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return;
        if (code >= 0) {
            packet->time_base = encoder.time_base;
            take(std::move(packet));
        }
    }
    ffmpeg::Check(code, QString("Ошибка кодека %1").arg(encoder.codec->name));
}

void Empty(AVCodecContext& encoder) {
    if (avcodec_send_frame(&encoder, nullptr) < 0)
        return;
    const ffmpeg::TPacket packet = ffmpeg::NewPacket();
    while (avcodec_receive_packet(&encoder, packet.get()) >= 0)
        av_packet_unref(packet.get());
}

}  // namespace vidomir
