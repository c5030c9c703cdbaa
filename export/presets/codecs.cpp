#include "export/presets/codecs.h"

#include <array>
#include <span>

#include "common/messages.h"
#include "export/presets/list_tools.h"

namespace vidomir {
namespace {

struct TEncoderName {
    const char* Name;
    const char* DisplayName;
    float QualityFactor = 1;
};

constexpr TEncoderName kVideoCodecNames[] = {
    {"mpeg4", "MPEG4", 1.0F},  {"libx264", "H.264", 1.55F},   {"h263", "H.263", 0.8F},
    {"h263p", "H.263+", 0.8F}, {"libxvid", "XviD", 1.4F},     {"divx", "DivX", 0.8F},
    {"mjpeg", "MJPEG", 1.0F},  {"mpeg1video", "MPEG1", 1.0F}, {"mpeg2video", "MPEG2", 1.1F},
    {"wmv2", "WMV8", 0.9F},    {"wmv1", "WMV7", 0.8F},        {"flv", "FLV", 1.0F},
    {"dvvideo", "DV", 1.0F},   {"msmpeg4", "MS MPEG4", 0.8F}, {"xvid", "XviD (H.263)", 1.0F},
};

constexpr TEncoderName kAudioCodecNames[] = {
    {"libfaac", "AAC"},   {"libmp3lame", "MP3"}, {"libopencore_amrnb", "AMR"}, {"mp2", "MP2"},   {"ac3", "AC3"},
    {"libvorbis", "OGG"}, {"wmav1", "WMAV1"},    {"wmav2", "WMAV2"},           {"flac", "FLAC"}, {"pcm_s16le", "PCM"},
};

const TEncoderName* FindEncoder(std::span<const TEncoderName> table, const QString& name) {
    return ItemAt(table, IndexWhere(table, [&](const TEncoderName& row) {
                      return name.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0;
                  }));
}

QString DisplayName(std::span<const TEncoderName> table, const QString& name) {
    const TEncoderName* row = FindEncoder(table, name);
    return row ? row->DisplayName : name;
}

constexpr const char* kHighProfile = "libx264-default";

struct TVideoTraits {
    const char* Name;
    // Null where the encoder's display name says enough.
    const char* UserName = nullptr;
    const char* VideoPreset = "";
    // The tag under which an "mpeg4" record means this codec too.
    const char* Mpeg4Tag = nullptr;
    TNormType Norm = TNormType::ntAuto;
    // Set for the codecs that come with and without the DVD restrictions.
    std::optional<bool> Dvd;
};

TVideoTraits TraitsOf(TVideoCodecKind kind) {
    using enum TVideoCodecKind;
    using enum TNormType;
    switch (kind) {
        case TMPEG4Codec: break;
        case TH264MobileCodec: return {"libx264", "H.264", "mobile.ffpreset"};
        case TH264HighCodec: return {"libx264", "H.264 HQ", kHighProfile};
        case TMPEG1PALCodec: return {.Name = "mpeg1video", .UserName = "MPEG1 PAL", .Norm = ntPAL};
        case TMPEG1NTSCCodec: return {.Name = "mpeg1video", .UserName = "MPEG1 NTSC", .Norm = ntNTSC};
        case TMPEG2PALCodec: return {.Name = "mpeg2video", .UserName = "MPEG2 PAL", .Norm = ntPAL, .Dvd = false};
        case TMPEG2NTSCCodec: return {.Name = "mpeg2video", .UserName = "MPEG2 NTSC", .Norm = ntNTSC, .Dvd = false};
        case TMPEG2DVDPALCodec: return {.Name = "mpeg2video", .UserName = "MPEG2 DVD PAL", .Norm = ntPAL, .Dvd = true};
        case TMPEG2DVDNTSCCodec:
            return {.Name = "mpeg2video", .UserName = "MPEG2 DVD NTSC", .Norm = ntNTSC, .Dvd = true};
        case TDIVXCodec: return {.Name = "divx", .Mpeg4Tag = "DIVX"};
        case TXVIDCodec: return {"libxvid"};
        case TXVIDH263Codec: return {.Name = "xvid", .Mpeg4Tag = "XVID"};
        case TWMV7Codec: return {"wmv1"};
        case TWMV8Codec: return {"wmv2"};
        case TFLVCodec: return {"flv"};
        case TMJPEGCodec: return {"mjpeg"};
        case TMSMPEG4Codec: return {"msmpeg4"};
    }
    return {"mpeg4"};
}

constexpr int kUsualMaxKbits = 320;
constexpr std::array kChannelCounts{1, 2, 6};

struct TAudioTraits {
    const char* Name;
    int MaxKbits = kUsualMaxKbits;
    bool Lossless = false;
};

TAudioTraits TraitsOf(TAudioCodecKind kind) {
    using enum TAudioCodecKind;
    switch (kind) {
        case TAACCodec: break;
        case TMP2Codec: return {"mp2"};
        case TMP3Codec: return {"libmp3lame"};
        case TWMA7Codec: return {"wmav1", 512};
        case TWMA8Codec: return {"wmav2", 512};
        case TAMRCodec: return {"libopencore_amrnb"};
        case TAC3Codec: return {"ac3", 448};
        case TFLACCodec: return {.Name = "flac", .Lossless = true};
        case TPCMCodec: return {.Name = "pcm_s16le", .Lossless = true};
        case TOGGCodec: return {"libvorbis", 500};
    }
    return {"libfaac"};
}

}  // namespace

QString VideoCodecDisplayName(const QString& name) {
    return DisplayName(kVideoCodecNames, name);
}

QString AudioCodecDisplayName(const QString& name) {
    return DisplayName(kAudioCodecNames, name);
}

float VideoCodecQualityFactor(const QString& name) {
    const TEncoderName* row = FindEncoder(kVideoCodecNames, name);
    return row ? row->QualityFactor : 1;
}

double ParseFloatText(const QString& text, double defaultValue) {
    return ParseFloat(text).value_or(defaultValue);
}

QString TVideoCodec::Name() const {
    return TraitsOf(FKind).Name;
}

QString TVideoCodec::GetUserName() const {
    const char* userName = TraitsOf(FKind).UserName;
    return userName ? userName : VideoCodecDisplayName(Name());
}

bool TVideoCodec::IsDVD() const {
    return TraitsOf(FKind).Dvd.value_or(false);
}

void TVideoCodec::SetFrameSize(const QString& value) {
    FFrameSize = FormatSizeText(ParseFrameSizeText(value).expandedTo(kMinFrameSize).boundedTo(kMaxFrameSize));
}

void TVideoCodec::SetFrameRate(const QString& value) {
    FFrameRate = ParseFloatText(value, -1) >= 0 ? value : "25";
}

void TVideoCodec::SetBitrate(int value) {
    FBitrate = std::clamp(value, 200'000, 50'000'000);
}

void TVideoCodec::CopyFrom(const TVideoCodec& codec) {
    SetFrameSize(codec.FFrameSize);
    SetFrameRate(codec.FFrameRate);
    SetBitrate(codec.FBitrate);
}

bool TVideoCodec::IsThisCodec(const TOutputOptions& oo) const {
    const TVideoTraits traits = TraitsOf(FKind);
    if (oo.VideoCodec != traits.Name)
        return traits.Mpeg4Tag && oo.VideoCodec == "mpeg4" && oo.VideoTag == traits.Mpeg4Tag;
    if (oo.VideoCodec == "libx264")
        return (oo.VideoPreset == kHighProfile) == (FKind == TVideoCodecKind::TH264HighCodec);
    if (traits.Norm != TNormType::ntAuto && oo.NormType != traits.Norm)
        return false;
    return !traits.Dvd || *traits.Dvd == (oo.TargetType == TTargetType::ttDVD);
}

bool TVideoCodec::IsThisCodec(const QString& codec) const {
    TOutputOptions oo;
    oo.VideoCodec = codec;
    return IsThisCodec(oo);
}

void TVideoCodec::LoadParams(const TOutputOptions& oo) {
    SetFrameSize(oo.FrameSize);
    SetFrameRate(oo.FrameRate);
    SetBitrate(oo.VideoBitrate);
}

void TVideoCodec::SaveParams(TOutputOptions& oo) const {
    const TVideoTraits traits = TraitsOf(FKind);
    oo.VideoCodec = traits.Name;
    oo.VideoTag.clear();
    oo.VideoPreset = traits.VideoPreset;
    oo.FrameSize = FFrameSize;
    oo.FrameRate = FFrameRate;
    oo.VideoBitrate = FBitrate;
    oo.NormType = traits.Norm;
    oo.NormDefault = traits.Norm == TNormType::ntAuto ? TNormType::ntPAL : traits.Norm;
    oo.ExtOptions.clear();
    if (traits.Dvd)
        oo.TargetType = *traits.Dvd ? TTargetType::ttDVD : TTargetType::ttIgnore;
}

QStringList TVideoCodec::GetFrameSizeValues() {
    return {messages::kFromOriginal,
            "176x144",
            "320x240",
            "352x288",
            "480x320",
            "640x480",
            "720x480",
            "720x576",
            "800x480",
            "800x600",
            "852x480",
            "1024x600",
            "1280x720",
            "1920x1080"};
}

QStringList TVideoCodec::GetFrameRateValues() {
    return {"10", "15", "20", "23.97", "24", "25", "29.97", "30"};
}

QStringList TVideoCodec::GetBitrateValues() {
    return {messages::kAuto, "200",  "512",  "768",  "1024", "1576", "1800",
            "2048",          "3000", "4000", "5000", "7000", "8000"};
}

QString TAudioCodec::Name() const {
    return TraitsOf(FKind).Name;
}

QString TAudioCodec::GetUserName() const {
    return AudioCodecDisplayName(Name());
}

void TAudioCodec::SetChannelsIndex(int value) {
    FChannelsIndex = std::clamp(value, 0, 2);
}

void TAudioCodec::SetSampleRate(int value) {
    FSampleRate = std::clamp(value, 8000, 96000);
}

void TAudioCodec::SetBitrate(int value) {
    FBitrate = std::clamp(value, 32000, TraitsOf(FKind).MaxKbits * 1000);
}

void TAudioCodec::CopyFrom(const TAudioCodec& codec) {
    SetChannelsIndex(codec.FChannelsIndex);
    SetSampleRate(codec.FSampleRate);
    SetBitrate(codec.FBitrate);
}

bool TAudioCodec::IsThisCodec(const TOutputOptions& oo) const {
    return oo.AudioCodec == Name();
}

void TAudioCodec::LoadParams(const TOutputOptions& oo) {
    if (const int index = IndexWhere(kChannelCounts, [&](int count) { return count == oo.AudioChannels; }); index >= 0)
        FChannelsIndex = index;
    SetSampleRate(oo.AudioSampleRate);
    SetBitrate(oo.AudioBitrate);
}

void TAudioCodec::SaveParams(TOutputOptions& oo) const {
    oo.AudioCodec = Name();
    oo.AudioChannels = kChannelCounts[FChannelsIndex];
    oo.AudioSampleRate = FSampleRate;
    oo.AudioBitrate = FBitrate;
    if (FKind == TAudioCodecKind::TAMRCodec) {
        oo.AudioChannels = 1;
        oo.AudioSampleRate = 8000;
        oo.AudioBitrate = 12200;
    } else if (FKind == TAudioCodecKind::TFLACCodec) {
        oo.AudioBitrate = 1'000'000;
    } else if (FKind == TAudioCodecKind::TPCMCodec) {
        oo.AudioBitrate = oo.AudioChannels * 16 * oo.AudioSampleRate;
    }
}

QStringList TAudioCodec::GetChannelsValues() const {
    if (FKind == TAudioCodecKind::TAMRCodec)
        return {};
    QStringList values{messages::kMono, messages::kStereo};
    if (FKind == TAudioCodecKind::TAC3Codec)
        values << messages::kSurround;
    return values;
}

QStringList TAudioCodec::GetSampleValues() const {
    if (FKind == TAudioCodecKind::TAMRCodec)
        return {};
    const QStringList values{"8000", "11025", "22050", "32000", "44100", "48000"};
    return FKind == TAudioCodecKind::TMP3Codec ? values.mid(2) : values;
}

QStringList TAudioCodec::GetBitrateValues() const {
    const TAudioTraits traits = TraitsOf(FKind);
    if (FKind == TAudioCodecKind::TAMRCodec || traits.Lossless)
        return {};
    QStringList values{"32", "56", "64", "96", "128", "160", "192", "224", "256", "320"};
    if (traits.MaxKbits > kUsualMaxKbits)
        values << QString::number(traits.MaxKbits);
    return values;
}

}  // namespace vidomir
