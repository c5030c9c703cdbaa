#include "platform/media/still_picture.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

#include "platform/media/ffmpeg.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// Enough for every header below; a JPEG 2000 file may put some boxes before its picture header.
constexpr qint64 kHeaderBytes = 64 << 10;
// The decoders take the whole file at once. A layered PSD holds several pictures besides the one shown, but
// none that is used for a slide or a menu comes near this.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;

struct TStillKind {
    AVCodecID Codec = AV_CODEC_ID_NONE;
    QSize Size;
};

quint32 Big32(const QByteArray& bytes, qsizetype at) {
    return at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0;
}

quint16 Little16(const QByteArray& bytes, qsizetype at) {
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

QSize SizeOf(quint32 width, quint32 height) {
    constexpr quint32 kLargestSide = 1 << 20;
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide
               ? QSize(static_cast<int>(width), static_cast<int>(height))
               : QSize();
}

// A codestream begins with its size marker; a JP2 file keeps the same numbers in the "ihdr" box of its
// "jp2h" box.
QSize Jpeg2000Size(const QByteArray& header) {
    if (header.startsWith("\xFF\x4F\xFF\x51")) {
        const quint32 width = Big32(header, 8) - Big32(header, 16);
        const quint32 height = Big32(header, 12) - Big32(header, 20);
        return Big32(header, 8) > Big32(header, 16) && Big32(header, 12) > Big32(header, 20) ? SizeOf(width, height)
                                                                                             : QSize();
    }
    qsizetype box = 0;
    qsizetype end = header.size();
    while (box + 8 <= end) {
        const quint32 length = Big32(header, box);
        const QByteArray type = header.mid(box + 4, 4);
        if (type == "jp2h") {
            end = length >= 8 ? std::min<qsizetype>(end, box + length) : end;
            box += 8;
            continue;
        }
        if (type == "ihdr")
            return SizeOf(Big32(header, box + 12), Big32(header, box + 8));
        if (length < 8)
            break;
        box += length;
    }
    return {};
}

TStillKind KindOf(const QByteArray& header, const QString& extension) {
    if (header.mid(4, 4) == "jP  " || header.startsWith("\xFF\x4F\xFF\x51"))
        return {AV_CODEC_ID_JPEG2000, Jpeg2000Size(header)};
    if (header.startsWith("8BPS"))
        return {AV_CODEC_ID_PSD, SizeOf(Big32(header, 18), Big32(header, 14))};
    // These two have no signature to speak of.
    if (extension == ".pcx" && header.size() >= 128 && header[0] == '\x0A') {
        const int width = Little16(header, 8) - Little16(header, 4) + 1;
        const int height = Little16(header, 10) - Little16(header, 6) + 1;
        return {AV_CODEC_ID_PCX, width > 0 && height > 0 ? QSize(width, height) : QSize()};
    }
    if (extension == ".tga" && header.size() >= 18)
        return {AV_CODEC_ID_TARGA, SizeOf(Little16(header, 12), Little16(header, 14))};
    return {};
}

TStillKind ReadKind(const QString& fileName) {
    QFile file(fileName);
    if (!FileExists(fileName) || !file.open(QFile::ReadOnly))
        return {};
    return KindOf(file.read(kHeaderBytes), ExtensionOf(fileName).toLower());
}

QImage ToImage(const AVFrame& frame, QSize size) {
    // The scaler may write past the end of a row, so it gets a padded frame of FFmpeg's own.
    const ffmpeg::TFrame argb = ffmpeg::NewFrame();
    argb->format = AV_PIX_FMT_RGB32;
    argb->width = size.width();
    argb->height = size.height();
    // Averaging keeps every pixel's share when a picture is made much smaller.
    const int method = size.width() < frame.width ? SWS_AREA : SWS_BILINEAR;
    const ffmpeg::TScaler scaler(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                                size.width(), size.height(), AV_PIX_FMT_RGB32,
                                                method | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!scaler || av_frame_get_buffer(argb.get(), 0) < 0)
        return {};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, argb->data, argb->linesize);
    return QImage(argb->data[0], size.width(), size.height(), argb->linesize[0], QImage::Format_ARGB32).copy();
}

}  // namespace

QSize StillPictureSize(const QString& fileName) {
    return ReadKind(fileName).Size;
}

QImage DecodeStillPicture(const QString& fileName, qint64 maxPixels, QSize scaledSize) {
    const TStillKind kind = ReadKind(fileName);
    const AVCodec* decoder = avcodec_find_decoder(kind.Codec);
    if (!decoder || kind.Size.isEmpty() || qint64{kind.Size.width()} * kind.Size.height() > maxPixels)
        return {};
    const std::optional<QByteArray> content = ReadWholeFile(fileName, kMaxFileBytes);
    if (!content || content->isEmpty())
        return {};

    const ffmpeg::TCodec codec(avcodec_alloc_context3(decoder));
    const ffmpeg::TPacket packet = ffmpeg::NewPacket();
    if (!codec || av_new_packet(packet.get(), static_cast<int>(content->size())) < 0)
        return {};
    std::memcpy(packet->data, content->constData(), content->size());
    codec->max_pixels = maxPixels;

    const ffmpeg::TFrame frame = ffmpeg::NewFrame();
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0 || avcodec_send_packet(codec.get(), packet.get()) < 0 ||
        avcodec_receive_frame(codec.get(), frame.get()) < 0)
        return {};
    return ToImage(*frame, scaledSize.isEmpty() ? QSize(frame->width, frame->height) : scaledSize);
}

}  // namespace vidomir
