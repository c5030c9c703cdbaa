#include "platform/media/ffmpeg.h"

#include <QFileInfo>

#include <malloc.h>

#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/system_errors.h"

namespace vidomir::ffmpeg {
namespace {

// Demuxers that read nothing but the file that they are given.
constexpr const char* kSelfContainedFormats =
    "aac,ac3,aiff,amr,ape,asf,au,avi,caf,dts,dtshd,dv,eac3,flac,flv,gif,h263,h264,m4v,matroska,mov,mp3,mpc,mpc8,"
    "mpeg,mpegts,mpegvideo,nut,ogg,rm,swf,tta,w64,wav,wv";
// A damaged header must not make a decoder allocate gigabytes.
constexpr qint64 kMaxPixels = 16384 * 8192;

// Failures reach the user as error texts; the libraries' own chatter is for whoever asks for it.
const bool kLogLevelSet = [] {
    av_log_set_level(qEnvironmentVariableIsSet("VIDOMIR_FFMPEG_LOG") ? AV_LOG_VERBOSE : AV_LOG_QUIET);
    return true;
}();

// Pictures and packets of many sizes, some megabytes each, pass from thread to thread. Left to itself, the
// allocator raises the size from which it asks the system for memory to the largest block freed so far, and keeps
// the blocks freed below it in each thread's heap: some 100 MB more at the peak of an export at 1920x1080. A fixed
// size gives every block of a megabyte or more back to the system as soon as it is freed.
constexpr int kOwnMappingBytes = 1 << 20;
const bool kBigBlocksGoBack = mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes) == 1;

template <typename T>
T* Allocated(T* object) {
    if (!object)
        throw std::bad_alloc();
    return object;
}

// Probes without the name, whose extension would count as evidence.
const AVInputFormat* FormatByContent(const QByteArray& url, const QString& fileName) {
    AVIOContext* opened = nullptr;
    Check(avio_open(&opened, url.constData(), AVIO_FLAG_READ), fileName);
    const THandle<AVIOContext, avio_close> file(opened);
    const AVInputFormat* format = nullptr;
    Check(av_probe_input_buffer(file.get(), &format, "", nullptr, 0, 0), fileName);
    return format;
}

}  // namespace

TFrame NewFrame() {
    return TFrame(Allocated(av_frame_alloc()));
}

TPacket NewPacket() {
    return TPacket(Allocated(av_packet_alloc()));
}

// The interface is Russian, so the libraries' failures are told in its words: the system's reasons through
// the one table of them, the libraries' own here. A rare one is named by its number for whoever reports it.
QString ErrorString(int code) {
    switch (code) {
        case AVERROR(ENOSYS):
        case AVERROR_PATCHWELCOME: return "Выбранные параметры не поддерживаются.";
        case AVERROR_INVALIDDATA: return "Файл повреждён или имеет неизвестный формат.";
        case AVERROR_EOF: return "Файл неожиданно закончился.";
        case AVERROR_DECODER_NOT_FOUND: return "Нет декодера для этого файла.";
        case AVERROR_ENCODER_NOT_FOUND: return "Кодек не найден.";
        case AVERROR_DEMUXER_NOT_FOUND: return "Формат файла не поддерживается.";
        case AVERROR_MUXER_NOT_FOUND: return "Формат файла для записи не найден.";
        case AVERROR_STREAM_NOT_FOUND: return "В файле нет нужного потока.";
        case AVERROR_PROTOCOL_NOT_FOUND: return "Такой путь к файлу не поддерживается.";
        case AVERROR_OPTION_NOT_FOUND: return "Неизвестный параметр кодирования.";
        case AVERROR_BUFFER_TOO_SMALL: return "Недостаточно места в буфере.";
        case AVERROR_EXPERIMENTAL: return "Кодек пока испытывается и не включён.";
        case AVERROR_EXIT: return "Работа прервана.";
        case AVERROR_BUG:
        case AVERROR_BUG2: return "Внутренняя ошибка библиотеки кодирования.";
        default: break;
    }
    // Its own codes are tags of four letters, far below any error number of the system's.
    constexpr int kLargestSystemError = 4096;
    if (code < 0 && code > -kLargestSystemError)
        return SystemErrorText(AVUNERROR(code));
    return QString("Ошибка библиотеки кодирования %1.").arg(code);
}

int Check(int code, const QString& what) {
    if (code < 0)
        Fail(what + ": " + ErrorString(code));
    return code;
}

TInput OpenLocalInput(const QString& fileName) {
    if (!FileExists(fileName))
        Check(AVERROR(ENOENT), fileName);
    const QByteArray url = "file:" + QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    const AVInputFormat* format = FormatByContent(url, fileName);

    // avformat_open_input() frees the context when it fails.
    AVFormatContext* context = Allocated(avformat_alloc_context());
    context->format_whitelist = av_strdup(kSelfContainedFormats);
    context->protocol_whitelist = av_strdup("file");
    Check(avformat_open_input(&context, url.constData(), format, nullptr), fileName);
    TInput input(context);
    Check(avformat_find_stream_info(input.get(), nullptr), fileName);
    return input;
}

TCodec OpenDecoder(const AVStream& stream, int threads) {
    const QString name = avcodec_get_name(stream.codecpar->codec_id);
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        Check(AVERROR_DECODER_NOT_FOUND, name);
    TCodec codec(Allocated(avcodec_alloc_context3(decoder)));
    Check(avcodec_parameters_to_context(codec.get(), stream.codecpar), name);
    // Without the time base the decoder cannot correct time stamps for the samples that it skips.
    codec->pkt_timebase = stream.time_base;
    codec->thread_count = threads;
    codec->max_pixels = kMaxPixels;
    Check(avcodec_open2(codec.get(), decoder, nullptr), name);
    return codec;
}

}  // namespace vidomir::ffmpeg
