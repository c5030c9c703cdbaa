#include "export/audio/voice_recorder.h"

namespace vidomir {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBitrate = 128'000;

}  // namespace

bool TVoiceRecorder::OpenMicrophone() {
    RegisterWaveCapture();
    const QString inputName =
        QString("r=%1;c=%2;f=16;pause_pointer=%3").arg(kSampleRate).arg(kChannels).arg(FWavePauseFlag.Handle());
    return FFEncoderRecord.AddTask(inputName, {.ForceFormat = kWaveCaptureFormat}) >= 0;
}

bool TVoiceRecorder::Start(const QString& fileName, std::function<void()> onInterrupted) {
    const TOutputOptions options{.FileExt = ".mp3",
                                 .AudioCodec = "libmp3lame",
                                 .AudioChannels = kChannels,
                                 .AudioSampleRate = kSampleRate,
                                 .AudioBitrate = kBitrate};
    if (!FFEncoderRecord.SetOutputFile(0, fileName, options))
        return false;
    FFileName = fileName;
    FFEncoderRecord.OnTerminate = [onInterrupted = std::move(onInterrupted)](const TTerminateInfo& end) {
        // A take that goes well is stopped. It finishes only when the microphone has no more to give.
        if (end.TaskIndex < 0 && (end.Finished || end.Exception))
            onInterrupted();
    };
    FFEncoderRecord.Start();
    return true;
}

}  // namespace vidomir
