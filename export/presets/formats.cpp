#include "export/presets/formats.h"

#include "export/presets/list_tools.h"

namespace vidomir {
namespace {

template <typename TCodec>
void Select(std::vector<TCodec>& codecs, int& selected, int index) {
    if (index == selected || !HasIndex(codecs, index))
        return;
    if (const TCodec* former = ItemAt(codecs, selected))
        codecs[index].CopyFrom(*former);
    selected = index;
}

template <typename TCodec>
void HandOver(const TCodec* from, TCodec* to) {
    if (from && to)
        to->CopyFrom(*from);
}

QStringList UserNames(const auto& codecs) {
    QStringList names;
    for (const auto& codec : codecs)
        names << codec.GetUserName();
    return names;
}

int Recognising(const auto& codecs, const TOutputOptions& oo) {
    return IndexWhere(codecs, [&](const auto& codec) { return codec.IsThisCodec(oo); });
}

struct TContainer {
    const char* Ext;
    std::vector<TVideoCodecKind> Video;
    int SelectedVideo;
    std::vector<TAudioCodecKind> Audio;
    int SelectedAudio;
};

std::vector<TContainer> Containers() {
    using enum TVideoCodecKind;
    using enum TAudioCodecKind;
    return {
        {"mp4", {TMPEG4Codec, TH264MobileCodec, TH264HighCodec}, 1, {TAACCodec, TMP3Codec}, 0},
        {"m4v", {TMPEG4Codec, TH264MobileCodec, TH264HighCodec}, 1, {TAACCodec, TMP3Codec}, 0},
        {"avi",
         {TXVIDCodec, TDIVXCodec, TH264MobileCodec, TH264HighCodec, TWMV8Codec, TWMV7Codec, TXVIDH263Codec, TMPEG4Codec,
          TMSMPEG4Codec, TMJPEGCodec},
         0,
         {TMP3Codec, TAC3Codec, TWMA7Codec, TWMA8Codec, TPCMCodec},
         0},
        {"mkv", {TMPEG4Codec, TXVIDCodec, TH264MobileCodec, TH264HighCodec}, 3, {TAACCodec, TAC3Codec, TMP3Codec}, 0},
        {"flv", {TFLVCodec, TH264MobileCodec}, 0, {TMP3Codec}, 0},
        {"f4v", {TH264MobileCodec}, 0, {TMP3Codec}, 0},
        {"swf", {TFLVCodec}, 0, {TMP3Codec}, 0},
        {"mpg",
         {TMPEG2PALCodec, TMPEG2NTSCCodec, TMPEG2DVDPALCodec, TMPEG2DVDNTSCCodec, TMPEG1PALCodec, TMPEG1NTSCCodec},
         0,
         {TMP2Codec, TAC3Codec, TPCMCodec},
         0},
        {"vob", {TMPEG2DVDPALCodec, TMPEG2DVDNTSCCodec}, 0, {TMP2Codec, TAC3Codec}, 0},
        {"asf", {TMSMPEG4Codec, TWMV7Codec, TWMV8Codec}, 0, {TWMA7Codec, TWMA8Codec}, 1},
        {"wmv", {TWMV7Codec, TWMV8Codec}, 1, {TWMA7Codec, TWMA8Codec}, 1},
        {"3gp", {TMPEG4Codec, TH264MobileCodec}, 0, {TAMRCodec, TAACCodec}, 0},
        {"3g2", {TH264MobileCodec}, 0, {TAMRCodec, TAACCodec}, 0},
        {"mov", {TMPEG4Codec, TH264MobileCodec, TH264HighCodec, TMJPEGCodec, TXVIDH263Codec}, 1, {TAACCodec}, 0},
        {"ts", {TMPEG2PALCodec, TMPEG2NTSCCodec, TH264MobileCodec, TH264HighCodec}, 2, {TAC3Codec}, 0},
        {"aac", {}, -1, {TAACCodec}, 0},
        {"m4a", {}, -1, {TAACCodec}, 0},
        {"ac3", {}, -1, {TAC3Codec}, 0},
        {"flac", {}, -1, {TFLACCodec}, 0},
        {"mp3", {}, -1, {TMP3Codec}, 0},
        {"ogg", {}, -1, {TOGGCodec}, 0},
        {"wav", {}, -1, {TPCMCodec}, 0},
        {"wma", {}, -1, {TWMA7Codec, TWMA8Codec}, 1},
    };
}

constexpr const char* kUnknownCodec = "unkown";

}  // namespace

TMediaFormat::TMediaFormat(QString ext, const std::vector<TVideoCodecKind>& video,
                           const std::vector<TAudioCodecKind>& audio)
    : FExt(std::move(ext)), FVideoCodecs(video.begin(), video.end()), FAudioCodecs(audio.begin(), audio.end()) {}

TVideoCodec* TMediaFormat::VideoCodec(int index) {
    return ItemAt(FVideoCodecs, index);
}

const TVideoCodec* TMediaFormat::VideoCodec(int index) const {
    return ItemAt(FVideoCodecs, index);
}

QStringList TMediaFormat::GetVideoCodecs() const {
    return UserNames(FVideoCodecs);
}

int TMediaFormat::FindVideoCodec(const TOutputOptions& oo) const {
    return Recognising(FVideoCodecs, oo);
}

void TMediaFormat::SetIndexVideoCodec(int index) {
    Select(FVideoCodecs, FIndexVideo, index);
}

TAudioCodec* TMediaFormat::AudioCodec(int index) {
    return ItemAt(FAudioCodecs, index);
}

const TAudioCodec* TMediaFormat::AudioCodec(int index) const {
    return ItemAt(FAudioCodecs, index);
}

QStringList TMediaFormat::GetAudioCodecs() const {
    return UserNames(FAudioCodecs);
}

int TMediaFormat::FindAudioCodec(const TOutputOptions& oo) const {
    return Recognising(FAudioCodecs, oo);
}

void TMediaFormat::SetIndexAudioCodec(int index) {
    Select(FAudioCodecs, FIndexAudio, index);
}

void TMediaFormat::LoadParams(const TOutputOptions& oo) {
    FIndexVideo = FindVideoCodec(oo);
    FIndexAudio = FindAudioCodec(oo);
    if (TVideoCodec* codec = SelectedVideoCodec())
        codec->LoadParams(oo);
    if (TAudioCodec* codec = SelectedAudioCodec())
        codec->LoadParams(oo);
}

void TMediaFormat::SaveParams(TOutputOptions& oo) const {
    oo.FileExt = "." + FExt;
    if (const TVideoCodec* codec = SelectedVideoCodec())
        codec->SaveParams(oo);
    if (const TAudioCodec* codec = SelectedAudioCodec())
        codec->SaveParams(oo);
}

TFormatManager::TFormatManager() {
    for (const TContainer& container : Containers()) {
        TMediaFormat& format = FFormats.emplace_back(container.Ext, container.Video, container.Audio);
        format.SetIndexVideoCodec(container.SelectedVideo);
        format.SetIndexAudioCodec(container.SelectedAudio);
    }
}

TMediaFormat* TFormatManager::Format(int index) {
    return ItemAt(FFormats, index);
}

const TMediaFormat* TFormatManager::Format(int index) const {
    return ItemAt(FFormats, index);
}

int TFormatManager::FindFormat(const QString& ext) const {
    return IndexWhere(FFormats, [&](const TMediaFormat& format) { return format.Ext() == ext; });
}

void TFormatManager::SetIndexFormat(int index) {
    TMediaFormat* format = Format(index);
    if (!format || index == FIndex)
        return;
    HandOver(SelectedFormat().SelectedVideoCodec(), format->SelectedVideoCodec());
    HandOver(SelectedFormat().SelectedAudioCodec(), format->SelectedAudioCodec());
    FIndex = index;
}

void TFormatManager::LoadParams(const TOutputOptions& oo) {
    if (const int index = FindFormat(oo.FileExt); index >= 0) {
        FFormats[index].LoadParams(oo);
        SetIndexFormat(index);
    }
    for (TMediaFormat& format : FFormats) {
        for (int i = 0; i < format.CountVideoCodecs(); ++i)
            format.VideoCodec(i)->LoadParams(oo);
        for (int i = 0; i < format.CountAudioCodecs(); ++i)
            format.AudioCodec(i)->LoadParams(oo);
    }
}

QString TFormatManager::GetVideoCodecName(const TOutputOptions& oo) const {
    QString name = kUnknownCodec;
    for (const TMediaFormat& format : FFormats) {
        if (const TVideoCodec* codec = format.VideoCodec(format.FindVideoCodec(oo)))
            name = VideoCodecDisplayName(codec->Name());
    }
    return name;
}

QString TFormatManager::GetAudioCodecName(const TOutputOptions& oo) const {
    for (const TMediaFormat& format : FFormats) {
        if (const TAudioCodec* codec = format.AudioCodec(format.FindAudioCodec(oo)))
            return codec->GetUserName();
    }
    return kUnknownCodec;
}

const TFormatManager& FormatCatalogue() {
    static const TFormatManager catalogue;
    return catalogue;
}

QString ContainerOf(const TOutputOptions& oo) {
    return QString(oo.FileExt).remove('.');
}

}  // namespace vidomir
