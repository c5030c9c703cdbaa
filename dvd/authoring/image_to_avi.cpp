#include "dvd/authoring/image_to_avi.h"

#include <QScopeGuard>

#include "common/texts.h"
#include "export/audio/wave_fader.h"
#include "platform/media/encoder.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr std::pair<const char*, const char*> kSoundExtensions[] = {
    {"libmp3lame", ".mp3"}, {"libfaac", ".mp4"}, {"libvorbis", ".ogg"},
    {"flac", ".flac"},      {"mp2", ".mp2"},     {"ac3", ".ac3"},
};

QStringList ExistingFiles(const QString& lines) {
    QStringList files;
    for (const QString& line : QString(lines).remove('\r').split('\n', Qt::SkipEmptyParts)) {
        // A name may come in quotes, but here a quote may also be part of a real name.
        const QString name = FileExists(line) ? line : QString(line).replace('"', ' ').trimmed();
        if (FileExists(name))
            files += name;
    }
    return files;
}

// The fader works on WAV files, and WAV also serves for a codec that has no file format of its own.
TOutputOptions SoundOptions(const TOutputOptions& video, bool faded) {
    const auto* known =
        std::ranges::find(kSoundExtensions, video.AudioCodec, [](const auto& entry) { return QString(entry.first); });
    if (!faded && known != std::end(kSoundExtensions)) {
        return {.FileExt = known->second,
                .AudioCodec = video.AudioCodec,
                .AudioChannels = video.AudioChannels,
                .AudioSampleRate = video.AudioSampleRate,
                .AudioBitrate = video.AudioBitrate};
    }
    return {.FileExt = !faded && video.VideoCodec == "h263" ? ".mp3" : ".wav",
            .AudioChannels = 2,
            .AudioSampleRate = 44100};
}

QString FrameInputName(const TFrameInputAdapter& adapter, const TOutputOptions& options) {
    const QSize size = ParseSizeText(options.FrameSize);
    const QString rate = options.FrameRate == "29.97" ? "30000/1001" : options.FrameRate + "/1";
    return QString::asprintf("a=%lld;s=%d*%d;bpp=%d;t=%s", adapter.Handle(), size.width(), size.height(), 24,
                             "Canvas") +
           ";r=" + rate;
}

// False when the run was stopped.
bool RunToEnd(TFFEncoder& encoder, const std::stop_token& stop) {
    const TTerminateInfo end = encoder.Run(stop);
    if (end.Exception)
        Fail(end.ExceptionMsg);
    return end.Finished && !stop.stop_requested();
}

}  // namespace

bool TImage2Avi::StartConvertFromBitmap(const QString& audioFiles, const QString& outVideoFile,
                                        const TOutputOptions& options, const QImage& frame, qint64 durationMs,
                                        const std::stop_token& stop) {
    if (frame.isNull())
        return false;
    Begin(audioFiles, outVideoFile, options, durationMs, true);
    Frame = frame.convertToFormat(QImage::Format_RGB32);
    const std::stop_callback onStop(stop, [this] { Stop(); });
    return Convert();
}

void TImage2Avi::StartConvert(const QString& audioFiles, const QString& outVideoFile, const TOutputOptions& options,
                              qint64 durationMs) {
    Begin(audioFiles, outVideoFile, options, durationMs, false);
    ++FTaskCount;
    FSequence = std::jthread([this] {
        try {
            FComplete = Convert();
        } catch (...) {
            FFailure = std::current_exception();
        }
        const std::scoped_lock lock(FMutex);
        FSequenceEnded = true;
        FChanged.notify_all();
    });
}

bool TImage2Avi::AddImage(const QImage& picture) {
    std::unique_lock lock(FMutex);
    if (FSequenceEnded || !FSequence.joinable())
        return false;
    ++FFrameAdded;
    Frame = picture.convertToFormat(QImage::Format_RGB32);
    Next = false;
    FChanged.notify_all();
    FChanged.wait(lock, [this] { return Next || FSequenceEnded; });
    return Next;
}

bool TImage2Avi::FinishConvert() {
    {
        const std::scoped_lock lock(FMutex);
        FSequenceEnded = true;
        FChanged.notify_all();
    }
    FSequence = {};
    if (FFailure)
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    return FComplete;
}

void TImage2Avi::Stop() {
    std::unique_lock lock(FMutex);
    std::stop_source sources[] = {FStop, FStopSound};
    lock.unlock();
    for (std::stop_source& source : sources)
        source.request_stop();
    IsStoped = true;
}

void TImage2Avi::StopAudioConverting() {
    const std::scoped_lock lock(FMutex);
    FStopSound.request_stop();
}

void TImage2Avi::Begin(const QString& audioFiles, const QString& outVideoFile, const TOutputOptions& options,
                       qint64 durationMs, bool fromImage) {
    Stop();
    FSequence = {};

    const std::scoped_lock lock(FMutex);
    OO = options;
    FDuration = durationMs * 1000;
    FileList = ExistingFiles(audioFiles);
    OutFileName = outVideoFile;
    FFromImage = fromImage;
    FStop = {};
    FStopSound = {};
    Next = true;
    FSequenceEnded = FComplete = false;
    FFailure = nullptr;
    FFrameAdded = 0;
    FProgressAudio = 0;
    IsStoped = false;
}

bool TImage2Avi::Convert() {
    TWorkFiles workFiles;
    const QString soundFile = FileList.isEmpty() ? QString() : Fade(ConvertSound(workFiles), workFiles);
    FProgressAudio = 100;
    return !FStop.stop_requested() && EncodeVideo(soundFile);
}

// Joins the sound files into one. Returns its name, or the empty one when it was stopped.
QString TImage2Avi::ConvertSound(TWorkFiles& workFiles) {
    FAudioConverting = true;
    const auto converted = qScopeGuard([this] { FAudioConverting = false; });

    TOutputOptions options = SoundOptions(OO, FFaderUp + FFaderDown != 0);
    options.Join = true;
    options.TimeLength = FDuration;
    const QString soundFile = workFiles.Claim(OutFileName + options.FileExt);

    TFFEncoder encoder;
    encoder.OnProgress = [this](const TProgressInfo& info) {
        FProgressAudio = std::min(100.0, 100.0 * info.CurrentDuration / FDuration);
        ReportProgress();
    };
    const int task = encoder.AddTask(FileList.first());
    const auto add = [&](const QString& file) { return encoder.AddInputFile(task, file); };
    if (task < 0 || !std::all_of(FileList.begin() + 1, FileList.end(), add) ||
        !encoder.SetOutputFile(task, soundFile, options))
        Fail(encoder.LastErrMsg());
    return RunToEnd(encoder, FStopSound.get_token()) ? soundFile : QString();
}

// When the fader fails, the sound stays as it is.
QString TImage2Avi::Fade(const QString& soundFile, TWorkFiles& workFiles) const {
    if (FFaderUp + FFaderDown < 1 || ExtensionOf(soundFile) != ".wav")
        return soundFile;
    QString faded = workFiles.Claim(soundFile + ".temp.wav");
    if (TWaveFader().run(soundFile, faded, FFaderUp, FFaderDown) != TFadeResult::Done)
        return soundFile;
    workFiles.Remove(soundFile);
    return faded;
}

bool TImage2Avi::EncodeVideo(const QString& soundFile) {
    TFrameInputAdapter adapter;
    adapter.OnReadFrameCanvas = std::bind_front(&TImage2Avi::ReadFrame, this);
    TOutputOptions options = OO;
    options.FileExt = ExtensionOf(OutFileName);
    if (FFromImage)
        options.TimeLength = FDuration;

    TPendingFile video(OutFileName, TFileOwner::Program);
    TFFEncoder encoder;
    encoder.OnProgress = [this](const TProgressInfo&) { ReportProgress(); };
    const int task = encoder.AddTask(FrameInputName(adapter, OO), {.ForceFormat = kFrameInputFormat});
    if (task < 0)
        Fail("Ошибка создания видео потока!");
    if ((!soundFile.isEmpty() && !encoder.AddInputFile(task, soundFile)) ||
        !encoder.SetOutputFile(task, video.Path(), options))
        Fail(encoder.LastErrMsg());
    if (!RunToEnd(encoder, FStop.get_token()))
        return false;
    video.Commit();
    return true;
}

int TImage2Avi::ReadFrame(TFrameCanvas& canvas, const TInputFrameInfo& info) {
    if (info.TimeStamp > FDuration)
        return kNoMoreFrames;
    std::unique_lock lock(FMutex);
    if (FFromImage) {
        ++FFrameAdded;
    } else {
        FChanged.wait(lock, FStop.get_token(), [this] { return !Next || FSequenceEnded; });
        if (std::exchange(Next, true))
            return kNoMoreFrames;
        FChanged.notify_all();
    }
    canvas = {.Picture = Frame};
    return kFrameGiven;
}

void TImage2Avi::ReportProgress() const {
    if (OnProgress)
        OnProgress();
}

}  // namespace vidomir
