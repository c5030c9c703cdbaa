#include "export/presets/quality_settings.h"

#include "export/presets/list_tools.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr double kQualityUnit = 10000;
constexpr int kBaseQuality = 1111;
constexpr double kKilobitsInMegabyte = 1024 * 1024 * 8 / 1000.0;
constexpr QSize kFallbackSize{640, 480};
constexpr QSize kSmallH263Size{128, 96};
constexpr QSize kUsualH263Size{176, 144};

int BitrateAt(int quality, double bitrateScale) {
    return Round((quality + kBaseQuality) / kQualityUnit * bitrateScale) / 1000;
}

bool FitsIn(QSize size, QSize limit) {
    return size.boundedTo(limit) == size;
}

bool SameCodec(const TOutputOptions& a, const TOutputOptions& b) {
    return a.VideoCodec == b.VideoCodec && a.VideoTag == b.VideoTag && a.NormType == b.NormType &&
           a.TargetType == b.TargetType;
}

int FlvSampleRate(int sampleRate) {
    if (sampleRate <= 20000)
        return 11025;
    return sampleRate <= 35000 ? 22050 : 44100;
}

}  // namespace

TQualitySettings::TQualitySettings() {
    LoadPresets(TDevicePresets(), kFallbackSize, 0, false);
}

void TQualitySettings::LoadPresets(const TDevicePresets& device, QSize originalSize, qint64 durationMs,
                                   bool presetMode) {
    FPresetsMode = presetMode;
    FDuration = durationMs;
    FOriginalSize = originalSize.isEmpty() ? kFallbackSize : originalSize;
    FEditDevice.CopyFrom(device);
    if (FEditDevice.CountPresets() == 0)
        FEditDevice.AddPreset({});

    LimitMaxSize();
    TakeDefaultPreset();
    // A preset's bitrate may lie beyond the scale of quality.
    SetQuality(FQuality);
}

TPreset& TQualitySettings::Preset() {
    return *FEditDevice.GetPreset(FEditDevice.GetDefaultPreset());
}

const TOutputOptions& TQualitySettings::Options() const {
    return FEditDevice.GetPreset(FEditDevice.GetDefaultPreset())->OO;
}

bool TQualitySettings::IsSiteLike() const {
    return !FEditDevice.Parent() || FEditDevice.Section() == kSitesSection;
}

void TQualitySettings::LimitMaxSize() {
    FMaxSize = FOriginalSize;
    if (Preset().FrameSizeMode != TFrameSizeMode::fsmSize)
        return;
    const QSize stated = ParseFrameSizeText(FEditDevice.MaxFrameSize());
    const QSize limit(stated.width() > 0 ? stated.width() : FMaxSize.width(),
                      stated.height() > 0 ? stated.height() : FMaxSize.height());
    if (FEditDevice.Section() != kSitesSection)
        FMaxSize = limit;
    else if (limit.height() <= FMaxSize.height())
        FMaxSize = {Round(1.0 * FMaxSize.width() / FMaxSize.height() * limit.height()), limit.height()};
}

void TQualitySettings::ResolveModes() {
    TPreset& preset = Preset();
    if (std::exchange(preset.FrameSizeMode, TFrameSizeMode::fsmSize) == TFrameSizeMode::fsmOriginalSize)
        preset.OO.FrameSize = FormatSizeText(FMaxSize);
    if (std::exchange(preset.FrameRateMode, TFrameRateMode::frmRate) == TFrameRateMode::frmOriginalRate)
        preset.OO.FrameRate = "29.97";
    if (ParseFloatText(preset.OO.FrameRate, 0) <= 0)
        preset.OO.FrameRate = preset.VideoBitrateMode == TVideoBitrateMode::vbmAuto ? "29.97" : "25";
    if (preset.VideoBitrateMode == TVideoBitrateMode::vbmAuto && !preset.IsSetAutoSettings)
        preset.SetFrameSize(ParseFrameSizeText(preset.OO.FrameSize),
                            static_cast<float>(ParseFloatText(preset.OO.FrameRate, 0)));
}

void TQualitySettings::TakeDefaultPreset() {
    ResolveModes();
    const QSize presetSize = ParseFrameSizeText(OO().FrameSize);
    FillCodecs();
    BuildFrameSizes();
    StoreFrameSize(FFrameSizes.back());
    FollowBitrate(OO().VideoBitrate / 1000, presetSize);
}

void TQualitySettings::FillCodecs() {
    TOutputOptions options = Options();
    options.FileExt = ContainerOf(options);
    FFormats.LoadParams(options);

    FCodecs.clear();
    if (!HasVideo())
        return;
    if (!FEditDevice.Parent() || FEditDevice.Section() == kFormatsSection) {
        // The codecs of a container that the preset does not name would change its kind of file.
        for (int i = 0; Format().Ext() == options.FileExt && i < Format().CountVideoCodecs(); ++i)
            FCodecs.push_back({.Index = i});
        return;
    }
    for (const TPreset& preset : FEditDevice.Presets()) {
        if (std::ranges::none_of(FCodecs,
                                 [&](const TCodecEntry& entry) { return SameCodec(entry.Settings, preset.OO); }))
            FCodecs.push_back({.Settings = preset.OO});
    }
}

int TQualitySettings::CodecOf(const TCodecEntry& entry) const {
    return entry.Index >= 0 ? entry.Index : Format().FindVideoCodec(entry.Settings);
}

QStringList TQualitySettings::Choices() const {
    if (FPresetsMode)
        return FEditDevice.GetPresetNames();
    QStringList names;
    for (const TCodecEntry& entry : FCodecs) {
        const TVideoCodec* codec = Format().VideoCodec(CodecOf(entry));
        names << (codec ? codec->GetUserName() : VideoCodecDisplayName(entry.Settings.VideoCodec));
    }
    return names;
}

int TQualitySettings::CurrentChoice() const {
    if (FPresetsMode)
        return FEditDevice.GetDefaultPreset();
    return IndexWhere(FCodecs, [&](const TCodecEntry& entry) {
        if (entry.Index >= 0)
            return Format().VideoCodec(entry.Index)->IsThisCodec(Options());
        return SameCodec(entry.Settings, Options()) && entry.Settings.VideoPreset == Options().VideoPreset;
    });
}

void TQualitySettings::Choose(int index) {
    if (!HasIndex(Choices(), index))
        return;
    if (FPresetsMode) {
        FEditDevice.SetDefaultPreset(index);
        TakeDefaultPreset();
        return;
    }
    const int codec = CodecOf(FCodecs[index]);
    if (codec < 0)
        return;

    // The size returns to the largest at the present quality; the new codec then keeps that bitrate.
    const double formerFactor = VideoCodecQualityFactor(OO().VideoCodec);
    FFormats.SelectedFormat().SetIndexVideoCodec(codec);
    Format().SaveParams(OO());
    SaveAudio();
    BuildFrameSizes();
    StoreFrameSize(FFrameSizes.back());
    const double scale = BitrateScale(FFrameSize) * VideoCodecQualityFactor(OO().VideoCodec) / formerFactor;
    FollowBitrate(std::clamp(BitrateAt(FQuality, scale), kMinBitrate, kMaxBitrate), FFrameSize);
}

QSize TQualitySettings::Reshaped(QSize size) const {
    const int height = IsSiteLike() ? size.height() : RoundToEights(size.height());
    return {RoundToEights(1.0 * FOriginalSize.width() / FOriginalSize.height() * height), height};
}

void TQualitySettings::BuildFrameSizes() {
    if (IsH263()) {
        FFrameSizes = {kSmallH263Size, kUsualH263Size};
        return;
    }
    FFrameSizes.clear();
    for (const QString& text : TVideoCodec::GetFrameSizeValues()) {
        const QSize listed = ParseFrameSizeText(text);
        if (!FitsIn(kMinFrameSize, listed) || !FitsIn(listed, FMaxSize))
            continue;
        const QSize size = Reshaped(listed);
        const auto isNear = [&](QSize other) {
            return std::abs(other.width() - size.width()) <= 8 && std::abs(other.height() - size.height()) <= 8;
        };
        if (std::ranges::none_of(FFrameSizes, isNear))
            FFrameSizes.push_back(size);
    }
    if (std::ranges::count(FFrameSizes, FMaxSize) > 0)
        return;
    if (!IsSiteLike() || FFrameSizes.empty() ||
        (FFrameSizes.back().width() < FMaxSize.width() && FFrameSizes.back().height() < FMaxSize.height()))
        FFrameSizes.push_back(FMaxSize);
}

int TQualitySettings::FrameSizeIndex() const {
    const auto distance = [&](QSize size) {
        return size == FFrameSize ? -1 : std::abs(PixelCount(size) - PixelCount(FFrameSize));
    };
    return static_cast<int>(std::ranges::min_element(FFrameSizes, {}, distance) - FFrameSizes.begin());
}

QSize TQualitySettings::ListedSizeNearWidth(int width) const {
    return std::ranges::min(FFrameSizes, {}, [&](QSize size) { return std::abs(qint64{size.width()} - width); });
}

bool TQualitySettings::CodecTakes(QSize size) const {
    return !IsH263() || size == kSmallH263Size || size == kUsualH263Size;
}

void TQualitySettings::StoreFrameSize(QSize size) {
    FFrameSize = CodecTakes(size) ? size.expandedTo(kMinFrameSize).boundedTo(kMaxFrameSize.expandedTo(FOriginalSize))
                                  : kUsualH263Size;
    OO().FrameSize = FormatSizeText(FFrameSize);
}

void TQualitySettings::ApplyFrameSize(QSize size) {
    StoreFrameSize(size);
    SetQuality(FQuality);
}

double TQualitySettings::BitrateScale(QSize factorSize) const {
    return PixelCount(FFrameSize) * ParseFloatText(Options().FrameRate, 25) /
           VideoCodecQualityFactor(Options().VideoCodec) / SizeQualityFactor(factorSize);
}

void TQualitySettings::StoreBitrate(qint64 bitrate) {
    FVideoBitrate = static_cast<int>(std::clamp<qint64>(bitrate, kMinBitrate, kMaxBitrate));
    OO().VideoBitrate = FVideoBitrate * 1000;
}

void TQualitySettings::FollowBitrate(qint64 bitrate, QSize factorSize) {
    StoreBitrate(bitrate);
    const double bitsPerPixel = static_cast<double>(bitrate) * 1000 / BitrateScale(factorSize);
    FQuality = std::clamp(Round(bitsPerPixel * kQualityUnit - kBaseQuality), kMinQuality, kMaxQuality);
}

void TQualitySettings::SetQuality(int quality) {
    FQuality = std::clamp(quality, kMinQuality, kMaxQuality);
    StoreBitrate(BitrateAt(FQuality, BitrateScale(FFrameSize)));
}

void TQualitySettings::SetVideoBitrate(qint64 bitrate) {
    FollowBitrate(bitrate, FFrameSize);
}

int TQualitySettings::FileSizeMb() const {
    const int bitrate = (HasVideo() ? FVideoBitrate : 0) + AudioBitrate();
    return Round(bitrate * (static_cast<double>(FDuration) / 1000) / kKilobitsInMegabyte);
}

void TQualitySettings::SetFileSizeMb(int megabytes) {
    if (FDuration > 0)
        SetVideoBitrate(Round<qint64>(megabytes * kKilobitsInMegabyte / (static_cast<double>(FDuration) / 1000)) -
                        AudioBitrate());
}

void TQualitySettings::SaveAudio() {
    if (const TAudioCodec* codec = Format().SelectedAudioCodec())
        codec->SaveParams(OO());
    if (ContainerOf(OO()) == "flv")
        OO().AudioSampleRate = FlvSampleRate(OO().AudioSampleRate);
}

void TQualitySettings::SelectAudioCodec(int index) {
    FFormats.SelectedFormat().SetIndexAudioCodec(index);
    SaveAudio();
}

void TQualitySettings::SetAudio(int channelsIndex, int sampleRate, double bitrate) {
    if (TAudioCodec* codec = FFormats.SelectedFormat().SelectedAudioCodec()) {
        if (channelsIndex >= 0)
            codec->SetChannelsIndex(channelsIndex);
        codec->SetSampleRate(sampleRate);
        codec->SetBitrate(Round(bitrate * 1000));
    }
    SaveAudio();
}

void TQualitySettings::SetFrameRate(const QString& frameRate) {
    TVideoCodec* codec = FFormats.SelectedFormat().SelectedVideoCodec();
    if (!codec || frameRate == OO().FrameRate || ParseFloatText(frameRate, 0) <= 0)
        return;
    codec->SetFrameRate(frameRate);
    OO().FrameRate = frameRate;
    SetQuality(FQuality);
}

}  // namespace vidomir
