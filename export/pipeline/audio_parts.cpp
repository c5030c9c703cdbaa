#include "export/pipeline/audio_parts.h"

#include "common/paths.h"
#include "export/audio/vidomir_playlist.h"
#include "platform/media/ff_decoder.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr qint64 kMicrosPerMs = 1000;
// A part shorter than this could come out as a file without any sound, which cannot be joined.
constexpr qint64 kShortestPartUs = 100'000;

// Nothing when it is no media file; 0 when the file does not tell.
std::optional<qint64> FileLengthUs(const QString& fileName) {
    TFFDecoder decoder;
    return decoder.LoadFile(fileName) ? std::optional(decoder.FileStreamInfo().DurationUs) : std::nullopt;
}

}  // namespace

TOutputOptions AudioWorkOptions() {
    // The bit rate is beyond any, and so stands for the highest.
    return {.FileExt = ".mp3",
            .AudioCodec = "libmp3lame",
            .AudioChannels = 2,
            .AudioBitrate = 44'100'000,
            .ExtOptions = kQuickMp3Option};
}

std::optional<TRefusal> TAudioParts::AddMusic() {
    qint64 leftUs = FProject.TotalLengthSec() * kMicrosPerSecond;
    for (const TSoundParams& entry : FProject.AudioList) {
        if (!FileExists(entry.FileName))
            continue;
        const std::optional<qint64> fileUs = FileLengthUs(entry.FileName);
        const qint64 startUs = std::clamp<qint64>(entry.CutBegin, 0, INT_MAX) * kMicrosPerMs;
        // As on the timeline, an entry that was never trimmed is heard to the end of its file.
        const qint64 endUs = entry.CutEnd == TVidomirPlayList::kUncut
                                 ? fileUs.value_or(0)
                                 : std::clamp<qint64>(entry.CutEnd, 0, INT_MAX) * kMicrosPerMs;
        const qint64 lengthUs = std::min(endUs - startUs, leftUs);
        if (lengthUs < kShortestPartUs)
            continue;
        if (!fileUs || (*fileUs > 0 && *fileUs - startUs < kShortestPartUs))
            continue;
        if (auto refusal = AddTaskAudio({entry.FileName}, startUs, lengthUs, NameOf(entry.FileName) + ".mp3"))
            return refusal;
        leftUs -= lengthUs;
    }
    return std::nullopt;
}

std::optional<TRefusal> TAudioParts::AddRecordedSound() {
    const QString& source = FProject.AudioFileName;
    if (source.isEmpty())
        return std::nullopt;
    const qint64 startUs = FProject.CutBegin * kMicrosPerSecond;
    const qint64 lengthUs = FProject.CutLengthSec() * kMicrosPerSecond;
    const std::optional<qint64> fileUs = FileLengthUs(source);
    const bool silent = lengthUs == 0 || (fileUs && *fileUs < std::max(kMicrosPerSecond, startUs + kShortestPartUs));

    auto refusal = AddSilence(FProject.FirstBMP.LengthSec() * kMicrosPerSecond, "FirstSlide.mp3");
    if (!refusal)
        refusal =
            silent ? AddSilence(lengthUs, "CutAudio.mp3") : AddTaskAudio({source}, startUs, lengthUs, "CutAudio.mp3");
    if (!refusal)
        refusal = AddSilence(FProject.SecondBMP.LengthSec() * kMicrosPerSecond, "SecondSlide.mp3");
    return refusal;
}

std::optional<TRefusal> TAudioParts::AddSilence(qint64 lengthUs, const QString& name) {
    if (lengthUs <= 0)
        return std::nullopt;
    const QString silence = ProgramPath() + "Data/Media/Silent.flac";
    const qint64 silenceUs = std::max(FileLengthUs(silence).value_or(0), kShortestPartUs);
    return AddTaskAudio(QStringList((lengthUs + silenceUs - 1) / silenceUs, silence), 0, lengthUs, name);
}

std::optional<TRefusal> TAudioParts::AddTaskAudio(const QStringList& sources, qint64 startUs, qint64 lengthUs,
                                                  const QString& name) {
    if (!FileExists(sources.front()))
        return std::nullopt;
    const int task = FEncoder.AddTask(sources.front());
    const auto add = [&](const QString& source) { return FEncoder.AddInputFile(task, source); };
    if (task < 0 || !std::all_of(sources.begin() + 1, sources.end(), add))
        return TRefusal{TRefusal::TOf::Input, FEncoder.LastErrMsg()};

    TOutputOptions options = AudioWorkOptions();
    options.Join = true;
    options.TimeStart = startUs;
    options.TimeLength = lengthUs;
    try {
        // Music may be listed twice, and two folders may hold files of one name.
        FFiles.append(FWorkFiles.Claim(FProject.Recording.Folder() + name));
    } catch (const std::exception& error) {
        return TRefusal{TRefusal::TOf::Output, ErrorText(error)};
    }
    if (!FEncoder.SetOutputFile(task, FFiles.back(), options))
        return TRefusal{TRefusal::TOf::Output, FEncoder.LastErrMsg()};
    return std::nullopt;
}

}  // namespace vidomir
