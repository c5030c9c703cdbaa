#include "export/pipeline/video_export.h"

#include "export/audio/project_sound.h"
#include "export/pipeline/audio_parts.h"
#include "export/pipeline/mixed_sound.h"
#include "export/pipeline/task_options.h"
#include "export/pipeline/video_task.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {

// One export, on the job's thread.
class TVideoExport::TRun {
public:
    TRun(TVideoExport& owner, const TProjectState& project, const TOutputOptions& options, std::stop_token stop)
        : FOwner(owner), FProject(project), FOptions(ExportTaskOptions(options)), FStop(std::move(stop)) {}

    TJobEnd Export(const QString& outputFile) {
        if (const QString refusal = OutputOverInput(FProject, outputFile); !refusal.isEmpty())
            Require(TRefusal{TRefusal::TOf::Output, refusal});
        CheckSounds();
        const TAllBassPlaylists playlists = FOptions.DisableAudio ? TAllBassPlaylists() : ExportPlaylists(FProject);
        const bool withSound = playlists.GetCountTracks() > 0;
        CreateOutput(outputFile, withSound);
        if (FOwner.OnChecked)
            FOwner.OnChecked();

        Emit(&TVideoExport::VideoStarted);
        const TMixEvents mixEvents{
            .OnProgress = [this](int percent) { Emit(&TVideoExport::AudioProgress, percent); },
            .OnLog = FEvents.OnLog,
        };
        const auto encode = [&](const QString& sound, std::stop_token stop) { return CreateFinal(sound, stop); };
        if (!EncodeWithMixedSound(FProject, playlists, FWorkFiles, mixEvents, FStop, encode))
            return TJobEnd::Cancelled;
        FOutput->Commit();
        return TJobEnd::Done;
    }

private:
    void CheckSounds() {
        TAudioParts probes(FProject);
        if (const auto refusal = probes.AddMusic()) {
            FEvents.LogApart(refusal->LogLine());
            FOwner.FFault = TExportFault::MusicRefused;
            const bool ofInput = refusal->Of == TRefusal::TOf::Input;
            Fail(ofInput ? "Ошибка добавления файла аудио. " + refusal->Error : refusal->Message());
        }
        if (const auto refusal = FProject.AudioList.empty() ? probes.AddRecordedSound() : std::nullopt) {
            FEvents.LogApart(refusal->LogLine());
            Emit(&TVideoExport::Warned, refusal->Message());
        }
    }

    void CreateOutput(const QString& outputFile, bool withSound) {
        try {
            FOutput.emplace(outputFile);
        } catch (const std::exception& error) {
            Require(TRefusal{TRefusal::TOf::Output, ErrorText(error)});
        }
        Require(TVideoTask(FProject, FOptions).Rehearse(withSound, FOutput->Path()));
    }

    // The sound is a wave input's name, or empty.
    bool CreateFinal(const QString& sound, std::stop_token stop) {
        TVideoTask task(FProject, FOptions, FEvents);
        task.OnFrame = [this](qint64 number) {
            FEvents.Log(QString("FrameInput [Canvas] read frame #%1").arg(number));
        };
        Require(task.SetUp(sound, sound.isEmpty() ? QString() : kWaveInputFormat, FOutput->Path()));
        try {
            return task.Run(stop);
        } catch (const std::exception&) {
            if (task.FailedAtFirstFrame())
                FOwner.FFault = TExportFault::NoFrame;
            throw;
        }
    }

    void Require(const std::optional<TRefusal>& refusal) {
        if (!refusal)
            return;
        FEvents.LogApart(refusal->LogLine());
        FOwner.FFault = TExportFault::Refused;
        Fail(refusal->Message());
    }

    template <typename TSignal, typename... TArguments>
    void Emit(TSignal signal, TArguments... arguments) {
        FOwner.FJob.Post([owner = &FOwner, signal, arguments...] { (owner->*signal)(arguments...); });
    }

    TVideoExport& FOwner;
    const TProjectState& FProject;
    const TOutputOptions FOptions;
    const std::stop_token FStop;
    const TConversionEvents FEvents{
        .OnProgress = [this](int percent) { Emit(&TVideoExport::VideoProgress, percent); },
        .OnPreview = [this](const QImage& frame) { Emit(&TVideoExport::Preview, frame); },
        .OnLog = [this](const QString& line) { Emit(&TVideoExport::Logged, line); },
    };

    TWorkFiles FWorkFiles;
    std::optional<TPendingFile> FOutput;
};

TVideoExport::TVideoExport(QObject* parent) : QObject(parent) {
    connect(&FJob, &TJob::Finished, this, [this](const TJobResult& result) {
        emit Finished({result, result.End == TJobEnd::Failed ? FFault : TExportFault::None});
    });
}

bool TVideoExport::Start(const TProjectState& project, const TOutputOptions& options, const QString& outputFile) {
    return FJob.Start([=, this](std::stop_token stop) {
        FFault = TExportFault::Broken;
        return TRun(*this, project, options, std::move(stop)).Export(outputFile);
    });
}

}  // namespace vidomir
