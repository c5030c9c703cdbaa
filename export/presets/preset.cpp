#include "export/presets/preset.h"

#include "common/messages.h"
#include "common/store/project_file.h"
#include "export/presets/codecs.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

// Bits a pixel, before the codec's and the size's factors.
constexpr double kAutoQuality = 0.3611;

// Calls visit(key, field) for everything that is stored, in the order of the file.
void VisitStoredFields(auto& preset, const auto& visit) {
    visit("Default", preset.Default);
#define VISIT_OPTION(name) visit(#name, preset.OO.name)
    VISIT_OPTION(FileExt);
    VISIT_OPTION(ForceFormat);
    VISIT_OPTION(PacketSize);
    VISIT_OPTION(MuxRate);
    VISIT_OPTION(MuxDelay);
    VISIT_OPTION(MuxPreload);
    VISIT_OPTION(AudioCodec);
    VISIT_OPTION(AudioPreset);
    VISIT_OPTION(DisableAudio);
    VISIT_OPTION(AudioVolume);
    VISIT_OPTION(AudioChannels);
    VISIT_OPTION(AudioSampleRate);
    VISIT_OPTION(AudioBitrate);
    VISIT_OPTION(AudioBitRateTolerance);
    VISIT_OPTION(AudioLanguage);
    VISIT_OPTION(AudioSyncMethod);
    VISIT_OPTION(AudioTag);
    VISIT_OPTION(VideoCodec);
    VISIT_OPTION(VideoPreset);
    VISIT_OPTION(DisableVideo);
    VISIT_OPTION(FrameRate);
    VISIT_OPTION(FrameSize);
    VISIT_OPTION(FrameAspectRatio);
    VISIT_OPTION(GroupPictureSize);
    VISIT_OPTION(VideoBitrate);
    VISIT_OPTION(VideoMaxRate);
    VISIT_OPTION(VideoMinRate);
    VISIT_OPTION(VideoBitRateTolerance);
    VISIT_OPTION(VideoBufSize);
    VISIT_OPTION(VideoSyncMethod);
    VISIT_OPTION(VideoTag);
    VISIT_OPTION(VideoLanguage);
    VISIT_OPTION(SubtitleCodec);
    VISIT_OPTION(SubtitlePreset);
    VISIT_OPTION(DisableSubtitle);
    VISIT_OPTION(SubtitleLanguage);
    VISIT_OPTION(InputSync);
    VISIT_OPTION(CopyTimestamp);
    VISIT_OPTION(TargetType);
    VISIT_OPTION(NormType);
    VISIT_OPTION(NormDefault);
    VISIT_OPTION(ExtOptions);
    VISIT_OPTION(Tag);
#undef VISIT_OPTION
    visit("FSM", preset.FrameSizeMode);
    visit("FRM", preset.FrameRateMode);
    visit("VBM", preset.VideoBitrateMode);
}

// Older files name the AAC encoder otherwise, and pair H.263 with sizes, sound and containers that it cannot have.
void BringUpToDate(TOutputOptions& oo) {
    if (oo.AudioCodec == "aac")
        oo.AudioCodec = "libfaac";
    if (oo.VideoCodec != "h263")
        return;
    if (!IsH263Size(oo.FrameSize))
        oo.VideoCodec = "h263p";

    const bool mp3 = oo.AudioCodec == "libmp3lame";
    if (oo.FileExt != "3gp") {
        if (!mp3)
            oo.FileExt = "3gp";
    } else if (mp3) {
        oo.FileExt = "avi";
    } else if (oo.AudioCodec != "libopencore_amrnb" && oo.AudioCodec != "libfaac") {
        TAudioCodec(TAudioCodecKind::TAMRCodec).SaveParams(oo);
    }
}

// 1, and one more for each step that the value has reached.
int Grade(double value, std::initializer_list<double> steps) {
    return 1 + static_cast<int>(std::ranges::count_if(steps, [&](double step) { return value >= step; }));
}

QString KbitsText(int bitrate) {
    return QString::number(bitrate / 1000) + ' ' + messages::kKbit;
}

}  // namespace

double PixelCount(QSize size) {
    return static_cast<double>(size.width()) * size.height();
}

double SizeQualityFactor(QSize size) {
    return 1 + 0.8 * (PixelCount(size) - 75600) / 846000;
}

bool IsH263Size(const QString& frameSize) {
    return frameSize == "128x96" || frameSize == "176x144" || frameSize == "352x288";
}

int RoundToEights(double pixels) {
    return Round<qint16>(pixels / 8) * 8;
}

TPreset::TPreset() {
    OO.FileExt = "mp4";
    OO.VideoCodec = "mpeg4";
    OO.VideoBitrate = 572000;
    OO.FrameSize = "320x240";
    OO.FrameRate = "30";
    OO.AudioCodec = "libmp3lame";
    OO.AudioSampleRate = 44100;
    OO.AudioBitrate = 192000;
    OO.AudioChannels = 2;
}

QString TPreset::GetName() const {
    if (!OO.DisableVideo)
        return VideoCodecDisplayName(OO.VideoCodec) + " (" + OO.FrameSize + ')';
    const QString rate = OO.AudioCodec == "flac" ? messages::kAuto : KbitsText(OO.AudioBitrate);
    return AudioCodecDisplayName(OO.AudioCodec) + " (" + rate + ')';
}

int TPreset::GetQuality() const {
    if (OO.DisableVideo && (OO.AudioCodec == "pcm_s16le" || OO.AudioCodec == "flac"))
        return Grade(OO.AudioSampleRate, {8001, 22051, 32001, 40001});
    if (OO.DisableVideo)
        return Grade(OO.AudioBitrate, {56000, 96000, 128000, 193000});
    const QSize size = ParseFrameSizeText(OO.FrameSize);
    const double bitsPerPixel = OO.VideoBitrate / PixelCount(size) / ParseFloatText(OO.FrameRate, 1);
    return Grade(bitsPerPixel * VideoCodecQualityFactor(OO.VideoCodec) * SizeQualityFactor(size) - 0.1111,
                 {0.03, 0.095, 0.192, 0.256});
}

QStringList TPreset::GetInfoStrings() const {
    const QString audio = AudioCodecDisplayName(OO.AudioCodec);
    const QString sampleRate = QString::number(OO.AudioSampleRate) + " Гц";
    if (OO.DisableVideo)
        return {audio, KbitsText(OO.AudioBitrate) + ", " + sampleRate};
    return {VideoCodecDisplayName(OO.VideoCodec) + ", " + audio,
            OO.FrameSize + ", " + KbitsText(OO.VideoBitrate) + ", " + sampleRate};
}

void TPreset::CopyFrom(const TPreset& preset) {
    const bool adapted = IsSetAutoSettings;
    *this = preset;
    IsSetAutoSettings = adapted;
}

void TPreset::SetFrameSize(QSize size, float frameRate) {
    if (FrameSizeMode == TFrameSizeMode::fsmOriginalSize)
        OO.FrameSize = FormatSizeText(size);
    if (FrameRateMode == TFrameRateMode::frmOriginalRate)
        OO.FrameRate = QString::number(frameRate, 'f', 2);
    if (VideoBitrateMode == TVideoBitrateMode::vbmAuto) {
        const double bits = PixelCount(size) * kAutoQuality * frameRate;
        OO.VideoBitrate = Round(bits / VideoCodecQualityFactor(OO.VideoCodec) / SizeQualityFactor(size)) / 1000 * 1000;
    }
    IsSetAutoSettings = true;
}

void TPreset::LoadFromXML(const TProjectFile& file, const TElementDocXML* element, const QString& childName) {
    TPreset read;
    read.OO = {};
    if (const TElementDocXML* child = file.GetElementXML(childName, element)) {
        VisitStoredFields(read, [&]<typename T>(const char* key, T& field) {
            if constexpr (std::is_same_v<T, QString>)
                field = file.ReadString(child, key, field);
            else if constexpr (std::is_same_v<T, bool>)
                field = file.ReadBoolean(child, key, field);
            else if constexpr (std::is_floating_point_v<T>)
                field = file.ReadDouble(child, key, field);
            else
                field = static_cast<T>(file.ReadInteger(child, key, static_cast<qint64>(field)));
        });
    }
    read.OO.FrameRate = QString::number(ParseFloatText(read.OO.FrameRate, 24), 'g', 15);
    read.FirstFrameSize = ParseFrameSizeText(read.OO.FrameSize);
    BringUpToDate(read.OO);
    CopyFrom(read);
}

void TPreset::SaveToXML(TProjectFile& file, TElementDocXML* element, const QString& childName) const {
    TElementDocXML* child = file.AddElementXML(childName, element);
    VisitStoredFields(*this, [&]<typename T>(const char* key, const T& field) {
        if constexpr (std::is_same_v<T, QString>)
            file.WriteString(child, key, field);
        else if constexpr (std::is_same_v<T, bool>)
            file.WriteBoolean(child, key, field);
        else if constexpr (std::is_floating_point_v<T>)
            file.WriteDouble(child, key, field);
        else
            file.WriteInteger(child, key, static_cast<qint64>(field));
    });
}

}  // namespace vidomir
