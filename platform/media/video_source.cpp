#include "platform/media/video_source.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/media/bgr_converter.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// A header that claims more is damaged.
constexpr double kMaxFrameRate = 1000;
constexpr int kMaxFrameSide = 16384;
// Segment times are sums of rounded microseconds, so they may fall a hair before the slot that they mean.
constexpr qint64 kRoundingSlackUs = 50;

AVStream* FindVideoStream(const AVFormatContext& input) {
    AVStream* video = nullptr;
    for (AVStream* stream : std::span(input.streams, input.nb_streams)) {
        if (!video && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            video = stream;
        else
            stream->discard = AVDISCARD_ALL;
    }
    return video;
}

// Has no slots when the stream's numbers make no sense.
TVideoInfo ReadInfo(const AVFormatContext& input, const AVStream& stream) {
    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    const QSize size(stream.codecpar->width, stream.codecpar->height);
    if (rate.num <= 0 || rate.den <= 0 || av_q2d(rate) > kMaxFrameRate || size.isEmpty() ||
        std::max(size.width(), size.height()) > kMaxFrameSide)
        return {};
    const qint64 slotCount = stream.duration > 0
                                 ? av_rescale_q(stream.duration, stream.time_base, av_inv_q(rate))
                                 : av_rescale_q(std::max<qint64>(input.duration, 0), {1, AV_TIME_BASE}, av_inv_q(rate));
    return {size, rate.num, rate.den, std::max<qint64>(slotCount, 0)};
}

bool SamePixels(const AVFrame& frame, const TVideoFrame& other) {
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    // From the middle outwards: a change is seldom at the screen's edge, and the first one ends the search.
    for (int i = 0; i < frame.height; ++i) {
        const int y = frame.height / 2 + (i % 2 ? -(i + 1) / 2 : i / 2);
        if (std::memcmp(frame.data[0] + static_cast<ptrdiff_t>(y) * frame.linesize[0], other.ScanLine(y), rowBytes))
            return false;
    }
    return true;
}

}  // namespace

qint64 TVideoInfo::SlotStartUs(qint64 slot) const {
    return RateNum > 0 ? av_rescale(slot, qint64{RateDen} * AV_TIME_BASE, RateNum) : 0;
}

qint64 TVideoInfo::SlotAt(qint64 timeUs) const {
    return av_rescale_rnd(timeUs + kRoundingSlackUs, RateNum, qint64{RateDen} * AV_TIME_BASE, AV_ROUND_DOWN);
}

class TVideoSource::TDecoder {
public:
    TDecoder(ffmpeg::TInput input, AVStream& stream, const TVideoInfo& info)
        : FInput(std::move(input)), FStream(stream), FInfo(info), FConverter(info.Size) {}

    const TVideoInfo& Info() const { return FInfo; }
    const TVideoFrame& Frame() const { return FPicture; }
    const QString& Damage() const { return FDamage; }

    bool MoveTo(qint64 slot, const std::function<bool()>& abandon) {
        slot = std::clamp<qint64>(slot, 0, FInfo.SlotCount - 1);
        if (slot < FEarliestSlot || slot > FPacketSlot + 1)
            SeekIfWorthwhile(slot);
        do {
            if (abandon && abandon())
                return false;
        } while (Step(slot));

        if (!FHasPicture) {
            FConverter.MakeBlack(*FBlack);
            TakePicture(*FBlack);
        }
        if (FAtEnd && slot > FPacketSlot && FDamage.isEmpty() && BreaksOff())
            FDamage = QStringLiteral("Запись обрывается раньше своего конца");
        return true;
    }

private:
    qint64 StartTime() const { return FStream.start_time == AV_NOPTS_VALUE ? 0 : FStream.start_time; }
    AVRational SlotLength() const { return {FInfo.RateDen, FInfo.RateNum}; }

    qint64 SlotOf(qint64 timestamp, qint64 fallback) const {
        if (timestamp == AV_NOPTS_VALUE)
            return fallback;
        return av_rescale_q(av_sat_sub64(timestamp, StartTime()), FStream.time_base, SlotLength());
    }

    // Goes back to the key frame before the slot, or forward when that saves decoding.
    void SeekIfWorthwhile(qint64 slot) {
        const qint64 timestamp = av_sat_add64(av_rescale_q(slot, SlotLength(), FStream.time_base), StartTime());
        const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(&FStream, timestamp, AVSEEK_FLAG_BACKWARD);
        const qint64 keySlot = key ? SlotOf(key->timestamp, 0) : 0;
        if (slot >= FEarliestSlot && (!FIndexTrusted || keySlot <= FPacketSlot + 1))
            return;
        if (!FIndexTrusted || keySlot <= 0 || !Seek(key->timestamp)) {
            Rewind();
            return;
        }
        FEarliestSlot = keySlot;
        FPacketSlot = keySlot - 1;
        FExpectKeyFrame = true;
    }

    void Rewind() {
        const AVIndexEntry* first = avformat_index_get_entry(&FStream, 0);
        if (!Seek(first ? first->timestamp : StartTime()))
            FDamage = QStringLiteral("Не удается перейти к началу записи");
        FEarliestSlot = 0;
        FPacketSlot = -1;
    }

    bool Seek(qint64 timestamp) {
        if (av_seek_frame(FInput.get(), FStream.index, timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
            return false;
        avcodec_flush_buffers(FCodec.get());
        FHasPacket = FHasDecoded = FHasPicture = FAtEnd = FExpectKeyFrame = false;
        FDamage.clear();
        return true;
    }

    // An AVI file that has lost its index calls every frame a key frame; only the decoder knows better.
    void DistrustIndex() {
        FIndexTrusted = false;
        FExpectKeyFrame = false;
        Rewind();
    }

    // One step towards the slot's picture; false when it has been reached.
    bool Step(qint64 slot) {
        if (!FHasDecoded)
            FHasDecoded = avcodec_receive_frame(FCodec.get(), FDecoded.get()) >= 0;
        if (FHasDecoded)
            return TakeDecoded(slot);

        // Screen codecs answer each packet at once, so the next picture need not be decoded before its time.
        const bool answersAtOnce = FCodec->has_b_frames == 0;
        if (FExpectKeyFrame && (FAtEnd || (answersAtOnce && FPacketSlot >= FEarliestSlot))) {
            DistrustIndex();
            return true;
        }
        if (FAtEnd)
            return false;
        if (!FHasPacket) {
            ReadPacket();
            return true;
        }
        const qint64 packetSlot = SlotOf(FPacket->pts != AV_NOPTS_VALUE ? FPacket->pts : FPacket->dts, FPacketSlot + 1);
        if (answersAtOnce && packetSlot > slot && !FExpectKeyFrame)
            return false;
        FPacketSlot = std::max(FPacketSlot, packetSlot);
        FHasPacket = false;
        const int code = FPacket->flags & AV_PKT_FLAG_CORRUPT ? AVERROR_INVALIDDATA
                                                              : avcodec_send_packet(FCodec.get(), FPacket.get());
        if (code < 0)
            FDamage = ffmpeg::ErrorString(code);
        return true;
    }

    void ReadPacket() {
        av_packet_unref(FPacket.get());
        const int code = av_read_frame(FInput.get(), FPacket.get());
        if (code >= 0) {
            // To the decoder an empty packet would mean the end of the stream.
            FHasPacket = FPacket->stream_index == FStream.index && FPacket->size > 0;
            return;
        }
        FAtEnd = true;
        FReadFailed = code != AVERROR_EOF;
        avcodec_send_packet(FCodec.get(), nullptr);
    }

    bool TakeDecoded(qint64 slot) {
        const qint64 decodedSlot = SlotOf(FDecoded->best_effort_timestamp, FPacketSlot);
        if (std::exchange(FExpectKeyFrame, false) && (!FDecoded->key_frame || decodedSlot > slot)) {
            DistrustIndex();
            return true;
        }
        if (decodedSlot > slot && FHasPicture)
            return false;
        FHasDecoded = false;
        FEarliestSlot = std::min(decodedSlot, slot);
        if (FDecoded->key_frame)
            FDamage.clear();
        if (FConverter.Convert(*FDecoded))
            TakePicture(*FDecoded);
        else
            FDamage = ffmpeg::ErrorString(AVERROR_INVALIDDATA);
        return true;
    }

    // Some codecs return a whole picture for a screen that did not change. Finding that out is much cheaper than
    // what the readers would do with a new picture.
    void TakePicture(AVFrame& frame) {
        if (FPicture.Empty() || !SamePixels(frame, FPicture))
            FPicture.Adopt(frame);
        av_frame_unref(&frame);
        FHasPicture = true;
    }

    // A whole file may end with empty chunks, so the lack of packets alone says nothing.
    bool BreaksOff() const {
        // FFmpeg shortens the duration of an AVI file that is smaller than its header says.
        const bool truncated = !std::strcmp(FInput->iformat->name, "avi") && FStream.duration < FStream.nb_frames;
        const AVIndexEntry* last = avformat_index_get_entry(&FStream, avformat_index_get_entries_count(&FStream) - 1);
        return FReadFailed || truncated || FPacketSlot < 0 || (last && SlotOf(last->timestamp, 0) > FPacketSlot);
    }

    ffmpeg::TInput FInput;
    AVStream& FStream;
    const TVideoInfo FInfo;
    ffmpeg::TCodec FCodec = ffmpeg::OpenDecoder(FStream);
    ffmpeg::TBgrConverter FConverter;

    // Read, but not yet due for the decoder.
    ffmpeg::TPacket FPacket = ffmpeg::NewPacket();
    bool FHasPacket = false;
    // Decoded, but not yet due.
    ffmpeg::TFrame FDecoded = ffmpeg::NewFrame();
    bool FHasDecoded = false;
    // Stands for the slots before a file's first picture.
    ffmpeg::TFrame FBlack = ffmpeg::NewFrame();
    TVideoFrame FPicture;
    // False while FPicture is left over from before a seek.
    bool FHasPicture = false;

    // The slot of the last packet that went to the decoder.
    qint64 FPacketSlot = -1;
    // Slots from this one on can be reached without a seek.
    qint64 FEarliestSlot = 0;
    bool FExpectKeyFrame = false;
    bool FIndexTrusted = true;
    bool FAtEnd = false;
    bool FReadFailed = false;
    QString FDamage;
};

TVideoSource::TVideoSource() = default;
TVideoSource::~TVideoSource() = default;
TVideoSource::TVideoSource(TVideoSource&&) noexcept = default;
TVideoSource& TVideoSource::operator=(TVideoSource&&) noexcept = default;

TVideoOpenResult TVideoSource::Open(const QString& fileName) {
    using enum TVideoOpenResult;
    FDecoder.reset();
    if (!FileExists(fileName))
        return NotFound;
    TVideoOpenResult failure = UnknownFileType;
    try {
        ffmpeg::TInput input = ffmpeg::OpenLocalInput(fileName);
        AVStream* stream = FindVideoStream(*input);
        if (!stream)
            return NoVideo;
        const TVideoInfo info = ReadInfo(*input, *stream);
        if (info.SlotCount == 0)
            return InvalidFormat;
        const auto format = static_cast<AVPixelFormat>(stream->codecpar->format);
        if (format != AV_PIX_FMT_NONE && !sws_isSupportedInput(format))
            return CannotConvert;
        failure = NoDecoder;
        FDecoder = std::make_unique<TDecoder>(std::move(input), *stream, info);
        return Opened;
    } catch (const std::runtime_error&) {
        return failure;
    }
}

const TVideoInfo& TVideoSource::Info() const {
    return FDecoder->Info();
}

bool TVideoSource::MoveTo(qint64 slot, const std::function<bool()>& abandon) {
    return FDecoder->MoveTo(slot, abandon);
}

const TVideoFrame& TVideoSource::Frame() const {
    return FDecoder->Frame();
}

const QString& TVideoSource::Damage() const {
    return FDecoder->Damage();
}

}  // namespace vidomir
