#include "export/audio/mix_down.h"

#include <QScopeGuard>
#include <algorithm>
#include <future>
#include <numeric>

#include "export/audio/playlist_renderer.h"
#include "platform/media/encoder.h"
#include "platform/media/input_adapters.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr int kChannels = kMixFormat.Channels;

// Fills the start of the buffer and returns the number of samples, 0 at the end.
using TSampleReader = std::function<size_t(std::span<qint16>)>;
// Takes the share of a stage's sound that is done.
using TStageProgress = std::function<void(double)>;

TOutputOptions StageOptions(const TOutputOptions& video, qint64 durationMs) {
    TOutputOptions options{.AudioCodec = video.AudioCodec,
                           .AudioChannels = video.AudioChannels,
                           .AudioSampleRate = video.AudioSampleRate,
                           .AudioBitrate = video.AudioBitrate,
                           .TimeLength = durationMs * 1000};
    if (video.VideoCodec == "h263") {
        options.AudioCodec = "libmp3lame";
        options.AudioChannels = 2;
        options.AudioSampleRate = 44100;
    }
    if (options.AudioCodec == "libmp3lame")
        options.ExtOptions = kQuickMp3Option;
    options.FileExt = AudioCodecExtension(options.AudioCodec);
    return options;
}

// One stage. False when it was stopped; throws when it fails.
bool Encode(const TSampleReader& reader, const QString& fileName, const TOutputOptions& options,
            const TStageProgress& progress, std::stop_token stop) {
    const qint64 totalFrames = kMixFormat.FramesOfMs(options.TimeLength / 1000);
    TWaveInputAdapter waveInput;
    waveInput.OnReadWave = [&](std::span<std::byte> buffer, const TInputWaveInfo& info) {
        const qint64 room = std::ssize(buffer) / qint64{sizeof(qint16)} / kChannels;
        const qint64 frames = std::clamp<qint64>(totalFrames - info.SampleNumber, 0, room);
        if (frames == 0)
            return kReadEnd;
        progress(static_cast<double>(info.SampleNumber) / static_cast<double>(totalFrames));
        const size_t samples = reader({reinterpret_cast<qint16*>(buffer.data()), size_t(frames) * kChannels});
        return samples > 0 ? static_cast<int>(samples * sizeof(qint16)) : kReadEnd;
    };

    TFFEncoder encoder;
    const int task = encoder.AddTask(waveInput.InputName(), {.ForceFormat = kWaveInputFormat});
    if (task < 0 || !encoder.SetOutputFile(task, fileName, options))
        Fail(encoder.LastErrMsg());
    const TTerminateInfo end = encoder.Run(std::move(stop));
    if (end.Exception)
        Fail(end.ExceptionMsg);
    if (end.Finished)
        progress(1);
    return end.Finished;
}

// Adds up the stages, which may report side by side: the renders share the first half.
class TProgressMeter {
public:
    TProgressMeter(size_t renders, const std::function<void(int)>& report) : FRenders(renders), FReport(report) {}

    TStageProgress OfRender(size_t index) {
        return [this, index](double share) { Update(FRenders[index], share); };
    }
    TStageProgress OfMix() {
        return [this](double share) { Update(FMix, share); };
    }

private:
    void Update(double& stage, double share) {
        const std::lock_guard lock(FMutex);
        stage = share;
        const double rendered = std::reduce(FRenders.begin(), FRenders.end()) / static_cast<double>(FRenders.size());
        const int percent = static_cast<int>(50 * (rendered + FMix));
        if (percent > FPercent && FReport)
            FReport(FPercent = percent);
    }

    std::mutex FMutex;
    std::vector<double> FRenders;
    double FMix = 0;
    int FPercent = -1;
    const std::function<void(int)>& FReport;
};

struct TRender {
    const TTrackList* Clips;
    QString FileName;
};

// The first failure stops the other renders.
bool RenderAll(const std::vector<TRender>& renders, const TOutputOptions& options, TProgressMeter& meter,
               std::stop_token stop) {
    std::stop_source stopAll;
    const std::stop_callback passOn(stop, [&stopAll] { stopAll.request_stop(); });
    const auto render = [&](size_t index) {
        try {
            TPlaylistRenderer renderer(*renders[index].Clips, options.TimeLength / 1000);
            const auto read = [&renderer](std::span<qint16> samples) {
                renderer.Render(samples);
                return samples.size();
            };
            return Encode(read, renders[index].FileName, options, meter.OfRender(index), stopAll.get_token());
        } catch (...) {
            stopAll.request_stop();
            throw;
        }
    };

    std::vector<std::future<bool>> running;
    for (size_t index = 0; index < renders.size(); ++index)
        running.push_back(std::async(std::launch::async, render, index));
    bool finished = true;
    for (std::future<bool>& result : running)
        finished = result.get() && finished;
    return finished;
}

// Reads the rendered files together. They carry their volumes already.
class TRenderMixer {
public:
    TRenderMixer(const std::vector<TRender>& renders, const std::function<void(const QString&)>& log) : FLog(log) {
        for (const TRender& render : renders)
            FFiles.push_back({render.FileName, std::make_unique<TAudioReader>(render.FileName)});
    }

    size_t Read(std::span<qint16> samples) {
        std::ranges::fill(samples, 0);
        FBuffer.resize(samples.size());
        size_t longest = 0;
        for (TFile& file : FFiles) {
            if (!file.Reader)
                continue;
            const size_t count = file.Reader->Read(FBuffer);
            MixPcm(samples, std::span(FBuffer).first(count));
            longest = std::max(longest, count);
            if (count == 0) {
                Log("file reach EOF: " + file.Name);
                file.Reader.reset();
            }
        }
        if (longest == 0)
            Log("all error or EOF");
        return longest;
    }

private:
    struct TFile {
        QString Name;
        std::unique_ptr<TAudioReader> Reader;
    };

    void Log(const QString& line) const {
        if (FLog)
            FLog(line);
    }

    const std::function<void(const QString&)>& FLog;
    std::vector<TFile> FFiles;
    std::vector<qint16> FBuffer;
};

}  // namespace

QString AudioCodecExtension(const QString& audioCodec) {
    static constexpr std::pair<const char*, const char*> kExtensions[] = {
        {"libfaac", ".mp4"},  {"libmp3lame", ".mp3"}, {"libopencore_amrnb", ".amr"},
        {"mp2", ".mp2"},      {"ac3", ".ac3"},        {"libvorbis", ".ogg"},
        {"wmav1", ".wma"},    {"wmav2", ".wma"},      {"flac", ".flac"},
        {"pcm_s16le", ".wav"}};
    for (const auto& [codec, extension] : kExtensions) {
        if (audioCodec == QLatin1String(codec))
            return extension;
    }
    return {};
}

TJobEnd TBassPlaylistsConverter::StartConvert(const QString& outFileName, const TAllBassPlaylists& allTrackList,
                                              const TOutputOptions& options, qint64 totalDurationMs,
                                              std::stop_token stop) {
    FOutputFile.clear();
    if (allTrackList.GetCountTracks() == 0)
        return TJobEnd::Done;
    if (totalDurationMs <= 0)
        Fail("Невозможно создать звук нулевой длительности.");
    const TOutputOptions stageOptions = StageOptions(options, totalDurationMs);
    const QString folder = FolderOf(outFileName);

    std::vector<TRender> renders;
    QString unfinishedMix;
    const auto cleanUp = qScopeGuard([&] {
        for (const TRender& render : renders)
            FWorkFiles.Remove(render.FileName);
        FWorkFiles.Remove(unfinishedMix);
    });
    for (const TTrackList& clips : allTrackList.List) {
        if (clips.Count() > 0)
            renders.push_back({&clips, FWorkFiles.Claim(folder + "MergeAudio" + stageOptions.FileExt)});
    }
    TProgressMeter meter(renders.size(), OnProgress);
    if (!RenderAll(renders, stageOptions, meter, stop))
        return TJobEnd::Cancelled;

    TRenderMixer mixer(renders, OnLog);
    unfinishedMix = FWorkFiles.Claim(folder + "FinalMerge" + stageOptions.FileExt);
    if (!Encode(std::bind_front(&TRenderMixer::Read, &mixer), unfinishedMix, stageOptions, meter.OfMix(), stop))
        return TJobEnd::Cancelled;
    FOutputFile = std::exchange(unfinishedMix, {});
    return TJobEnd::Done;
}

}  // namespace vidomir
