#include "platform/media/still_picture.h"

#include <cstring>

#include "platform/media/ffmpeg.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

const AVCodec* DecoderFor(const QByteArray& content, const QString& extension) {
    if (content.mid(4, 4) == "jP  " || content.startsWith("\xFF\x4F\xFF\x51"))
        return avcodec_find_decoder(AV_CODEC_ID_JPEG2000);
    if (content.startsWith("8BPS"))
        return avcodec_find_decoder(AV_CODEC_ID_PSD);
    // These two have no signature to speak of.
    if (extension == ".pcx")
        return avcodec_find_decoder(AV_CODEC_ID_PCX);
    if (extension == ".tga")
        return avcodec_find_decoder(AV_CODEC_ID_TARGA);
    return nullptr;
}

QImage ToImage(const AVFrame& frame) {
    // The scaler may write past the end of a row, so it gets a padded frame of FFmpeg's own.
    const ffmpeg::TFrame argb = ffmpeg::NewFrame();
    argb->format = AV_PIX_FMT_RGB32;
    argb->width = frame.width;
    argb->height = frame.height;
    const ffmpeg::TScaler scaler(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                                frame.width, frame.height, AV_PIX_FMT_RGB32,
                                                SWS_BILINEAR | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!scaler || av_frame_get_buffer(argb.get(), 0) < 0)
        return {};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, argb->data, argb->linesize);
    return QImage(argb->data[0], frame.width, frame.height, argb->linesize[0], QImage::Format_ARGB32).copy();
}

}  // namespace

QImage DecodeStillPicture(const QString& fileName, qint64 maxPixels) {
    const QByteArray content = ReadWholeFile(fileName).value_or(QByteArray());
    const AVCodec* decoder = DecoderFor(content, ExtensionOf(fileName).toLower());
    if (!decoder || content.isEmpty() || content.size() > std::numeric_limits<int>::max())
        return {};

    const ffmpeg::TCodec codec(avcodec_alloc_context3(decoder));
    const ffmpeg::TPacket packet = ffmpeg::NewPacket();
    if (!codec || av_new_packet(packet.get(), static_cast<int>(content.size())) < 0)
        return {};
    std::memcpy(packet->data, content.constData(), content.size());
    codec->max_pixels = maxPixels;

    const ffmpeg::TFrame frame = ffmpeg::NewFrame();
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0 || avcodec_send_packet(codec.get(), packet.get()) < 0 ||
        avcodec_receive_frame(codec.get(), frame.get()) < 0)
        return {};
    return ToImage(*frame);
}

}  // namespace vidomir
