#include "platform/media/encoding/container.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

using TRenaming = std::pair<const char*, const char*>;

// Extensions for which FFmpeg would pick no muxer, or one that takes fewer codecs.
constexpr TRenaming kMuxers[] = {{"m4v", "mp4"}, {"dvd", "dvd"}, {"vob", "vob"}};
constexpr TRenaming kEncoders[] = {{"libfaac", "aac"}, {"x264", "libx264"}, {"divx", "mpeg4"}, {"xvid", "mpeg4"}};

const char* Renamed(std::span<const TRenaming> table, const QByteArray& name) {
    const auto found = std::ranges::find_if(table, [&](const TRenaming& row) { return name == row.first; });
    return found == table.end() ? nullptr : found->second;
}

const AVOutputFormat* FindMuxer(const QByteArray& name) {
    return av_guess_format(name, nullptr, nullptr);
}

}  // namespace

TContainer::TContainer(const TOutputOptions& options, const QString& fileName) {
    const QString extension = options.FileExt.isEmpty() ? ExtensionOf(fileName) : options.FileExt;
    const QByteArray name =
        (options.ForceFormat.isEmpty() ? extension : options.ForceFormat).toLower().remove('.').toUtf8();
    if (options.ForceFormat.isEmpty()) {
        const char* muxer = Renamed(kMuxers, name);
        FFormat = muxer ? FindMuxer(muxer) : av_guess_format(nullptr, QByteArray("a." + name), nullptr);
    } else {
        FFormat = FindMuxer(name);
    }
    // Muxers that open files of their own (playlists, picture sequences) would write beside the given name.
    if (!FFormat || (FFormat->flags & AVFMT_NOFILE))
        Fail(QString("Неизвестный формат файла \"%1\"").arg(QString::fromUtf8(name)));

    // A record keeps its target when the user moves on to another container or codec, so both have a say.
    if (IsProgramStream() && options.VideoCodec == "mpeg2video" && !IsDvd())
        FFormat = FindMuxer(options.TargetType == TTargetType::ttDVD ? "dvd" : "vob");
}

bool TContainer::Is(std::initializer_list<const char*> muxers) const {
    return std::ranges::any_of(muxers, [this](const char* name) { return std::strcmp(FFormat->name, name) == 0; });
}

bool TContainer::HoldsPictures() const {
    // Sound containers name PNG for their cover art.
    return FFormat->video_codec != AV_CODEC_ID_NONE && FFormat->video_codec != AV_CODEC_ID_PNG;
}

const AVCodec& TContainer::FindEncoder(const QString& name, AVMediaType type) const {
    const QByteArray given = name.toLower().toUtf8();
    const char* present = Renamed(kEncoders, given);
    const AVCodec* codec =
        name.isEmpty() ? avcodec_find_encoder(type == AVMEDIA_TYPE_VIDEO ? FFormat->video_codec : FFormat->audio_codec)
                       : avcodec_find_encoder_by_name(present ? present : given.constData());
    if (codec && codec->id == AV_CODEC_ID_PCM_S16LE && IsProgramStream())
        codec = avcodec_find_encoder(AV_CODEC_ID_PCM_DVD);
    if (!codec || codec->type != type)
        Fail(QString("Неизвестный кодек \"%1\"").arg(name));
    return *codec;
}

ffmpeg::TCodec TContainer::NewEncoder(const AVCodec& codec) const {
    ffmpeg::TCodec encoder(avcodec_alloc_context3(&codec));
    if (!encoder)
        throw std::bad_alloc();
    if (FFormat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return encoder;
}

unsigned CodecTag(const QString& text) {
    const QByteArray code = text.toLatin1();
    return code.size() == 4 ? MKTAG(uchar(code[0]), uchar(code[1]), uchar(code[2]), uchar(code[3])) : 0;
}

}  // namespace vidomir
