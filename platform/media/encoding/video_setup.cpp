#include "platform/media/encoding/video_setup.h"

#include <array>

#include "platform/media/encoding/av_options.h"
#include "platform/media/encoding/nearest.h"
#include "platform/system/errors.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr AVRational kPalRate{25, 1};
constexpr AVRational kNtscRate{30000, 1001};
constexpr AVRational kMpeg1Rates[] = {{24000, 1001}, {24, 1}, kPalRate,      kNtscRate,
                                      {30, 1},       {50, 1}, {60000, 1001}, {60, 1}};
constexpr AVRational kDvdShapes[] = {{4, 3}, {16, 9}};
constexpr QSize kH263Sizes[] = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
constexpr QSize kH263PlusLimit{2048, 1152};

constexpr int kDvdBufferBits = 1'835'008;
constexpr int kDvdUsualBitrate = 6'000'000;
// What the disc's 10.08 Mbit/s leave beside the packets' headers.
constexpr int kDvdPayloadBitrate = 9'800'000;
constexpr int kHighDefinitionLines = 720;
constexpr int kKeyFrameSeconds = 5;

// The frame that is really encoded, and the shape in which it is shown.
struct TRaster {
    QSize Size;
    AVRational Rate;
    AVRational Shape;
};

double Area(QSize size) {
    return double(size.width()) * size.height();
}

AVRational SquareShape(QSize size) {
    return {size.width(), size.height()};
}

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

QSize RoundUp(QSize size, int step) {
    return {RoundUp(size.width(), step), RoundUp(size.height(), step)};
}

TRaster WantedRaster(const TOutputOptions& options, const TPictureInput& input) {
    const QSize size = options.FrameSize.isEmpty() ? input.Size() : ParseFrameSize(options.FrameSize);
    const TFrameRate rate = options.FrameRate.isEmpty() ? input.Rate() : ParseFrameRate(options.FrameRate);
    TRaster raster{size, {rate.Frames, rate.Seconds}, SquareShape(size)};
    if (!options.FrameAspectRatio.isEmpty()) {
        const QString& text = options.FrameAspectRatio;
        const double ratio =
            text.section(':', 0, 0).toDouble() / (text.contains(':') ? text.section(':', 1).toDouble() : 1);
        if (!(ratio > 0.01 && ratio < 100))
            Fail(QString("Неверное соотношение сторон \"%1\"").arg(text));
        raster.Shape = av_d2q(ratio, 255);
    }
    return raster;
}

bool IsPal(const TOutputOptions& options, AVRational rate) {
    if (options.NormType != TNormType::ntAuto)
        return options.NormType == TNormType::ntPAL;
    if (av_cmp_q(rate, kPalRate) == 0 || av_cmp_q(rate, kNtscRate) == 0)
        return av_cmp_q(rate, kPalRate) == 0;
    return options.NormDefault != TNormType::ntNTSC;
}

TRaster DvdRaster(const TRaster& wanted, bool pal) {
    const int lines = pal ? 576 : 480;
    TRaster raster{{720, lines}, pal ? kPalRate : kNtscRate, Nearest(kDvdShapes, av_q2d(wanted.Shape), av_q2d)};
    // The standard's narrower frames are for 4:3 only.
    if (av_cmp_q(raster.Shape, kDvdShapes[0]) == 0) {
        const std::array<QSize, 4> sizes{{{720, lines}, {704, lines}, {352, lines}, {352, lines / 2}}};
        raster.Size = Nearest(sizes, Area(wanted.Size), Area);
    }
    return raster;
}

QSize PossibleSize(AVCodecID codec, QSize size) {
    if (codec == AV_CODEC_ID_H263)
        return Nearest(kH263Sizes, Area(size), Area);
    if (codec != AV_CODEC_ID_H263P)
        return RoundUp(size, 2);
    const bool fits = size.boundedTo(kH263PlusLimit) == size;
    return RoundUp(fits ? size : size.scaled(kH263PlusLimit, Qt::KeepAspectRatio), 4);
}

TRaster PossibleRaster(const TContainer& container, const TOutputOptions& options, const AVCodec& codec,
                       TRaster raster) {
    if (container.IsDvd())
        return DvdRaster(raster, IsPal(options, raster.Rate));
    if (codec.id == AV_CODEC_ID_DVVIDEO)
        return {{720, 576}, kPalRate, Nearest(kDvdShapes, av_q2d(raster.Shape), av_q2d)};

    raster.Size = PossibleSize(codec.id, raster.Size);
    if (options.FrameAspectRatio.isEmpty())
        raster.Shape = SquareShape(raster.Size);
    // The MPEG-1 encoder also lists unofficial rates, which it then refuses.
    if (codec.id == AV_CODEC_ID_MPEG1VIDEO)
        raster.Rate = Nearest(kMpeg1Rates, av_q2d(raster.Rate), av_q2d);
    else if (codec.supported_framerates)
        raster.Rate = codec.supported_framerates[av_find_nearest_q_idx(raster.Rate, codec.supported_framerates)];
    return raster;
}

QRectF Viewport(const TRaster& wanted, const TRaster& real) {
    // A size that was only made even is not stretched, which would blur it.
    if (RoundUp(wanted.Size, 2) == real.Size && av_cmp_q(real.Shape, SquareShape(real.Size)) == 0)
        return {{0, 0}, wanted.Size};
    const double widening = av_q2d(wanted.Shape) / av_q2d(real.Shape);
    const QSizeF size(real.Size.width() * std::min(widening, 1.0), real.Size.height() / std::max(widening, 1.0));
    return {{(real.Size.width() - size.width()) / 2, (real.Size.height() - size.height()) / 2}, size};
}

void SetColours(AVCodecContext& encoder) {
    // JPEG knows one matrix only, and the full range.
    const bool jpeg = encoder.codec_id == AV_CODEC_ID_MJPEG;
    const bool high = encoder.height >= kHighDefinitionLines;
    const bool pal = encoder.height == 576;
    encoder.pix_fmt = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    encoder.color_range = jpeg ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    encoder.colorspace = high && !jpeg ? AVCOL_SPC_BT709 : pal || jpeg ? AVCOL_SPC_BT470BG : AVCOL_SPC_SMPTE170M;
    encoder.color_primaries = high ? AVCOL_PRI_BT709 : pal ? AVCOL_PRI_BT470BG : AVCOL_PRI_SMPTE170M;
    encoder.color_trc = high ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
}

void SetRateControl(AVCodecContext& encoder, const TOutputOptions& options) {
    if (options.VideoBitrate > 0)
        encoder.bit_rate = options.VideoBitrate;
    if (options.VideoBitRateTolerance > 0)
        encoder.bit_rate_tolerance = options.VideoBitRateTolerance;
    if (options.VideoMinRate > 0)
        encoder.rc_min_rate = std::min<int64_t>(options.VideoMinRate, encoder.bit_rate);
    if (options.VideoMaxRate > 0) {
        encoder.rc_max_rate = std::max<int64_t>(options.VideoMaxRate, encoder.bit_rate);
        // A limit needs a buffer, and the buffer room for at least two average frames.
        const double least = 2 * double(encoder.bit_rate) * av_q2d(encoder.time_base);
        encoder.rc_buffer_size =
            std::max(Round(least), options.VideoBufSize > 0 ? options.VideoBufSize : options.VideoMaxRate);
    }
}

void SetKeyFrames(AVCodecContext& encoder, const TOutputOptions& options) {
    const bool mpeg = encoder.codec_id == AV_CODEC_ID_MPEG1VIDEO || encoder.codec_id == AV_CODEC_ID_MPEG2VIDEO;
    if (options.GroupPictureSize >= 0)
        encoder.gop_size = options.GroupPictureSize;
    // FFmpeg's 12 would spend a screen recording's bits on sending the same text again. x264 knows better.
    else if (encoder.codec_id != AV_CODEC_ID_H264)
        encoder.gop_size = mpeg ? 15 : Round(kKeyFrameSeconds * av_q2d(encoder.framerate));
}

// Grows by `slope` with each step towards finer detail. The codec context frees it.
uint16_t* NewQuantiserMatrix(int first, int slope) {
    constexpr int kSide = 8;
    auto* matrix = static_cast<uint16_t*>(av_calloc(kSide * kSide, sizeof(uint16_t)));
    for (int i = 0; matrix && i < kSide * kSide; ++i)
        matrix[i] = static_cast<uint16_t>(i == 0 ? first : 16 + slope * (i / kSide + i % kSide));
    return matrix;
}

// The usual quantiser is not coarse enough to keep a noisy picture inside a DVD's buffer. This one is as fine
// at its fine end, and several times as coarse at the other.
void WidenQuantiser(AVCodecContext& encoder) {
    encoder.qmin = 1;
    encoder.qmax = 28;
    SetAvOption(&encoder, {"non_linear_quant", "1"});
    SetAvOption(&encoder, {"lmin", QByteArray::number(FF_QP2LAMBDA)});
    SetAvOption(&encoder, {"lmax", QByteArray::number(112 * FF_QP2LAMBDA)});
    encoder.intra_matrix = NewQuantiserMatrix(8, 8);
    encoder.inter_matrix = NewQuantiserMatrix(16, 4);
}

void HoldToDvdStandard(AVCodecContext& encoder, const TOutputOptions& options) {
    const bool pal = av_cmp_q(encoder.framerate, kPalRate) == 0;
    const int longestGroup = pal ? 15 : 18;
    encoder.gop_size = options.GroupPictureSize > 0 ? std::min(options.GroupPictureSize, longestGroup) : longestGroup;

    const int soundBitrate =
        options.AudioCodec.startsWith("pcm") ? 1'536'000 : std::clamp(options.AudioBitrate, 0, 448'000);
    const int limit = kDvdPayloadBitrate - soundBitrate;
    encoder.bit_rate = std::min(options.VideoBitrate > 0 ? options.VideoBitrate : kDvdUsualBitrate, limit);
    encoder.rc_max_rate =
        encoder.rc_max_rate > 0 ? std::clamp<int64_t>(encoder.rc_max_rate, encoder.bit_rate, limit) : limit;
    encoder.rc_min_rate = std::min(encoder.rc_min_rate, encoder.bit_rate);
    encoder.rc_buffer_size = kDvdBufferBits;
    WidenQuantiser(encoder);
    SetAvOption(&encoder, {"video_format", pal ? "pal" : "ntsc"});
}

QString TagOf(const TOutputOptions& options) {
    const bool namedByTag = options.VideoCodec == "divx" || options.VideoCodec == "xvid";
    return namedByTag && options.VideoTag.isEmpty() ? options.VideoCodec.toUpper() : options.VideoTag;
}

}  // namespace

TVideoSetup OpenVideoEncoder(const TContainer& container, const TOutputOptions& options, const TPictureInput& input,
                             int threads) {
    const AVCodec& codec = container.FindEncoder(options.VideoCodec, AVMEDIA_TYPE_VIDEO);
    const TRaster wanted = WantedRaster(options, input);
    const TRaster raster = PossibleRaster(container, options, codec, wanted);

    ffmpeg::TCodec encoder = container.NewEncoder(codec);
    encoder->width = raster.Size.width();
    encoder->height = raster.Size.height();
    encoder->framerate = raster.Rate;
    encoder->time_base = av_inv_q(raster.Rate);
    encoder->sample_aspect_ratio = av_div_q(raster.Shape, SquareShape(raster.Size));
    encoder->codec_tag = CodecTag(TagOf(options));
    encoder->thread_count = threads;
    SetColours(*encoder);
    SetRateControl(*encoder, options);
    SetKeyFrames(*encoder, options);
    ApplyEncoderOptions(*encoder, options.VideoPreset, options.ExtOptions);
    // These store no presentation times, so reordered frames would be shown late.
    if (container.Is({"avi", "asf"}))
        encoder->max_b_frames = 0;
    if (container.IsDvd())
        HoldToDvdStandard(*encoder, options);
    // A key frame that is asked for is one from which a decoder can start, as an encoder in pieces needs.
    SetAvOption(encoder.get(), {"forced-idr", "1"});

    ffmpeg::Check(avcodec_open2(encoder.get(), &codec, nullptr),
                  QString("Не удалось открыть кодек %1").arg(codec.name));
    return {std::move(encoder), Viewport(wanted, raster)};
}

}  // namespace vidomir
