#include "dvd/tasks/task.h"

#include "common/bitmaps.h"
#include "common/paths.h"
#include "common/store/project_file.h"
#include "common/texts.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
constexpr double kFallbackFrameRate = 15;

// The keys of a task's element, in their order. A number may bring what it reads as when it is missing.
void VisitKeys(TTask& task, auto& key) {
    key("State", task.State, TProgressState::psRestart);
    key("LinkObject", task.LinkObject);
    key("SplitType", task.SplitType, TSplitType::stFileSize);
    key("SplitValue", task.SplitValue);
    key("InputDuration", task.InputDuration);
    key("InputVideoCodec", task.InputVideoCodec);
    key("InputFileName", task.InputFileName);
    key("OutputFileName", task.OutputFileName);
    key("FrameX", task.OriginalFrameSize.rwidth(), 8);
    key("FrameY", task.OriginalFrameSize.rheight(), 8);

    TInputOptions& input = task.IO;
    key("IO.FileName", input.FileName);
    key("IO.ForceFormat", input.ForceFormat);
    key("IO.TimeStart", input.TimeStart, 0);
    key("IO.ProgramID", input.ProgramID);
    key("IO.ExtOptions", input.ExtOptions);
    key("IO.Tag", input.Tag);
    key("IO.Data", input.Data);

    TOutputOptions& output = task.OO;
    key("FileName", output.FileName);
    key("FileExt", output.FileExt);
    key("PacketSize", output.PacketSize);
    key("MuxRate", output.MuxRate);
    key("MuxDelay", output.MuxDelay);
    key("MuxPreload", output.MuxPreload);
    key("AudioCodec", output.AudioCodec);
    key("AudioPreset", output.AudioPreset);
    key("DisableAudio", output.DisableAudio);
    key("AudioVolume", output.AudioVolume);
    key("AudioChannels", output.AudioChannels);
    key("AudioSampleRate", output.AudioSampleRate);
    key("AudioBitrate", output.AudioBitrate);
    key("AudioBitRateTolerance", output.AudioBitRateTolerance);
    key("AudioLanguage", output.AudioLanguage);
    key("AudioSyncMethod", output.AudioSyncMethod);
    key("AudioTag", output.AudioTag);
    key("VideoCodec", output.VideoCodec);
    key("VideoPreset", output.VideoPreset);
    key("DisableVideo", output.DisableVideo);
    key("FrameRate", output.FrameRate);
    key("FrameSize", output.FrameSize);
    key("FrameAspectRatio", output.FrameAspectRatio);
    key("GroupPictureSize", output.GroupPictureSize);
    key("VideoBitrate", output.VideoBitrate);
    key("VideoMaxRate", output.VideoMaxRate);
    key("VideoMinRate", output.VideoMinRate);
    key("VideoBitRateTolerance", output.VideoBitRateTolerance);
    key("VideoBufSize", output.VideoBufSize);
    key("VideoSyncMethod", output.VideoSyncMethod);
    key("VideoTag", output.VideoTag);
    key("VideoFilters", output.VideoFilters);
    key("VideoLanguage", output.VideoLanguage);
    key("SubtitleCodec", output.SubtitleCodec);
    key("SubtitlePreset", output.SubtitlePreset);
    key("DisableSubtitle", output.DisableSubtitle);
    key("SubtitleLanguage", output.SubtitleLanguage);
    key("InputSync", output.InputSync);
    key("CopyTimestamp", output.CopyTimestamp);
    key("TimeStart", output.TimeStart);
    key("TimeLength", output.TimeLength);
    key("TargetType", output.TargetType, TTargetType::ttDVD);
    key("NormType", output.NormType, TNormType::ntNTSC);
    key("NormDefault", output.NormDefault, TNormType::ntNTSC);
    key("VideoHookBitsPixel", output.VideoHookBitsPixel);
    key("Join", output.Join);
    key("ExtOptions", output.ExtOptions);
    key("Tag", output.Tag);
    key("Data", output.Data);

    key("CutBegin", task.CutInfo.CutBegin);
    key("CutEnd", task.CutInfo.CutEnd);
    TAudioEncodeParams& audio = task.AudioParams;
    key("FAS", audio.FirstAudioStream);
    key("DAS", audio.DefaultAudioStream);
    key("AS", audio.ActiveAudioStream);
    key("VOL", audio.Volume, 100);
    key("REMAUD", audio.RemoveAudio);
    key("REPAUD1", audio.ReplaceAudio);
    key("REPAUD2", audio.ReplaceSounds);
}

template <typename T>
concept Enumeration = std::is_enum_v<T>;

struct TKeyWriter {
    void operator()(const char* key, const QString& value) { XML.WriteString(Element, key, value); }
    void operator()(const char* key, bool value) { XML.WriteBoolean(Element, key, value); }
    void operator()(const char* key, double value) { XML.WriteDouble(Element, key, value); }
    void operator()(const char* key, std::signed_integral auto value, int /*missing*/ = -1) {
        XML.WriteInteger(Element, key, value);
    }
    template <Enumeration T>
    void operator()(const char* key, T value, T /*last*/) {
        XML.WriteInteger(Element, key, static_cast<int>(value));
    }

    TProjectFile& XML;
    TElementDocXML* Element;
};

struct TKeyReader {
    void operator()(const char* key, QString& value) { value = XML.ReadString(Element, key, {}); }
    void operator()(const char* key, bool& value) { value = XML.ReadBoolean(Element, key, false); }
    void operator()(const char* key, double& value) { value = XML.ReadDouble(Element, key, -1); }
    template <std::signed_integral T>
    void operator()(const char* key, T& value, int missing = -1) {
        const qint64 stored = XML.ReadInteger(Element, key, missing);
        value = std::in_range<T>(stored) ? static_cast<T>(stored) : missing;
    }
    template <Enumeration T>
    void operator()(const char* key, T& value, T last) {
        const qint64 ordinal = XML.ReadInteger(Element, key, -1);
        value = ordinal >= 0 && ordinal <= static_cast<int>(last) ? static_cast<T>(ordinal) : T{};
    }

    const TProjectFile& XML;
    const TElementDocXML* Element;
};

QString WithPresetFolder(const QString& preset) {
    const QString shipped = ProgramPath() + "LibAV/" + preset;
    return FileExists(shipped) ? shipped : preset;
}

void ApplyVideoCodecAlias(TOutputOptions& output) {
    if (output.VideoCodec == "divx" || output.VideoCodec == "xvid") {
        output.VideoTag = output.VideoCodec.toUpper();
        output.VideoCodec = "mpeg4";
    }
}

void ApplyAudioParams(TTask& task, TJoinMode joinMode) {
    TAudioEncodeParams& audio = task.AudioParams;
    const bool replaced = audio.ReplaceAudio && !audio.ReplaceSounds.isEmpty();
    if (audio.ActiveAudioStream != -1 && audio.ActiveAudioStream != audio.DefaultAudioStream && !replaced)
        task.IO.ExtOptions = QString::asprintf("map=0:%d\nmap=0:%d", 0, audio.ActiveAudioStream);
    if (audio.Volume != 100)
        task.OO.AudioVolume = Round(audio.Volume / 100.0 * 256);
    if (audio.RemoveAudio || audio.ActiveAudioStream < 0) {
        if (joinMode != TJoinMode::jmNone || audio.ReplaceAudio)
            audio.ActiveAudioStream = -1;
        else
            task.OO.DisableAudio = true;
    }
}

void PrependFilter(TOutputOptions& output, const QString& filter) {
    output.VideoFilters = output.VideoFilters.isEmpty() ? filter : filter + ", " + output.VideoFilters;
}

// Black margins, in source pixels, that give the source the shape of the output picture.
void AddPadFilter(TOutputOptions& output, QSize source) {
    QSize target = ParseSizeText(output.FrameSize);
    if (target.isEmpty() || source.isEmpty())
        return;
    if (output.FrameAspectRatio == "16:9")
        target.setHeight(Round(target.width() / 1.7777));
    else if (output.FrameAspectRatio == "4:3")
        target.setHeight(Round(target.width() / 1.3333));

    const QRectF fitted = FitRectF(QRectF({0, 0}, target), source);
    const auto even = [](double margin) -> qint64 { return Round(margin) / 2 * 2; };
    const qint64 left = even(source.width() / fitted.width() * fitted.left());
    const qint64 top = even(source.height() / fitted.height() * fitted.top());
    const qint64 right = even((target.width() - fitted.right()) * source.width() / fitted.width());
    const qint64 bottom = even((target.height() - fitted.bottom()) * source.height() / fitted.height());
    PrependFilter(output, QString::asprintf("pad=%lld:%lld:%lld:%lld:black", source.width() + left + right,
                                            source.height() + top + bottom, left, top));
}

void MoveFrameSizeIntoFilter(TTask& task) {
    QString size = std::exchange(task.OO.FrameSize, {});
    if (size.isEmpty())
        return;
    task.FrameSize = ParseSizeText(size);
    if (const qsizetype separator = size.indexOf('x'); separator >= 0)
        size[separator] = ':';
    PrependFilter(task.OO, "scale=" + size);
}

}  // namespace

qint64 TTask::CutSize() const {
    qint64 size = 0;
    const bool overflows = qSubOverflow(CutInfo.CutEnd, CutInfo.CutBegin, &size);
    return !overflows && size > 0 && size < InputDuration ? size : 0;
}

qint64 TTask::GetDuration() const {
    return CutSize() > 0 ? CutSize() : InputDuration;
}

bool TTask::IsJoinTwoPass() const {
    const TAudioEncodeParams& audio = AudioParams;
    return CutSize() > 0 || audio.FirstAudioStream != audio.DefaultAudioStream || audio.DefaultAudioStream < 0 ||
           audio.Volume != 100 || audio.RemoveAudio || audio.ReplaceAudio || OO.VideoCodec == "mpeg4" ||
           OO.VideoCodec == "divx";
}

void TTask::SaveToXML(TProjectFile& xml, TElementDocXML* element) const {
    TTask stored = *this;
    stored.OO.AudioPreset = WithPresetFolder(OO.AudioPreset);
    stored.OO.VideoPreset = WithPresetFolder(OO.VideoPreset);
    stored.OO.ExtOptions.replace(kLineBreak, ";").replace('\n', ';');
    TKeyWriter writer{xml, element};
    VisitKeys(stored, writer);
}

void TTask::LoadFromXML(const TProjectFile& xml, const TElementDocXML* element, TJoinMode joinMode) {
    TKeyReader reader{xml, element};
    VisitKeys(*this, reader);

    if (ExtensionOf(InputFileName).toLower() == ".vro")
        IO.ExtOptions.prepend("deinterlace" + kLineBreak);
    OO.ExtOptions.replace(';', kLineBreak);
    OO.FrameRate = FloatToStr(ParseFloat(OO.FrameRate).value_or(kFallbackFrameRate));
    ApplyVideoCodecAlias(OO);
    ApplyAudioParams(*this, joinMode);
    if (joinMode != TJoinMode::jmOnePass)
        AddPadFilter(OO, OriginalFrameSize);
    MoveFrameSizeIntoFilter(*this);
    if (OO.TargetType == TTargetType::ttDVD) {
        OO.ForceFormat = "dvd";
        OO.TargetType = TTargetType::ttIgnore;
    }
    if (OO.VideoCodec == "copy")
        OO.VideoInputHook = OO.VideoOutputHook = false;
}

}  // namespace vidomir
