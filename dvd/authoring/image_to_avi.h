// Encodes a video from one still picture or from a sequence of pictures, with sound files as its sound.
#pragma once

#include <atomic>
#include <condition_variable>
#include <thread>

#include "common/work_files.h"
#include "platform/media/encode_options.h"
#include "platform/media/input_adapters.h"

namespace vidomir {

// Serves one conversion at a time. The starts and AddImage() block, so they belong on a worker thread; Stop()
// and the figures are for any thread. The sound files are given one a line; missing ones are left out. All
// failures are thrown. No work file outlives a conversion, and no video that is not complete.
class TImage2Avi {
public:
    ~TImage2Avi() { Stop(); }

    // Milliseconds.
    void SetFaderUp(int length) { FFaderUp = length; }
    void SetFaderDown(int length) { FFaderDown = length; }

    // Returns when the video is written, or false when it was stopped. A null picture converts nothing.
    bool StartConvertFromBitmap(const QString& audioFiles, const QString& outVideoFile, const TOutputOptions& options,
                                const QImage& frame, qint64 durationMs, const std::stop_token& stop = {});

    // Returns at once; the pictures then come through AddImage(), one for each frame.
    void StartConvert(const QString& audioFiles, const QString& outVideoFile, const TOutputOptions& options,
                      qint64 durationMs);
    // Returns when the encoder has taken the picture, or false when the conversion is over.
    bool AddImage(const QImage& picture);
    // Ends the sequence and waits until the video is written; false when it was stopped.
    bool FinishConvert();

    void Stop();
    // Gives up the sound that is being converted; the video is then silent.
    void StopAudioConverting();

    bool Stoped() const { return IsStoped; }
    bool AudioConverting() const { return FAudioConverting; }
    // Percent.
    double ProgressAudio() const { return FProgressAudio; }
    int FrameAdded() const { return FFrameAdded; }
    // How many sequences were started.
    int TaskCount() const { return FTaskCount; }

    // Comes on the encoder's thread.
    std::function<void()> OnProgress;

private:
    void Begin(const QString& audioFiles, const QString& outVideoFile, const TOutputOptions& options, qint64 durationMs,
               bool fromImage);
    bool Convert();
    QString ConvertSound(TWorkFiles& workFiles);
    QString Fade(const QString& soundFile, TWorkFiles& workFiles) const;
    bool EncodeVideo(const QString& soundFile);
    int ReadFrame(TFrameCanvas& canvas, const TInputFrameInfo& info);
    void ReportProgress() const;

    // Fixed while a conversion runs.
    TOutputOptions OO;
    qint64 FDuration = 0;  // microseconds
    QStringList FileList;
    QString OutFileName;
    bool FFromImage = false;
    int FFaderUp = 0;
    int FFaderDown = 0;

    std::atomic<bool> IsStoped = true;
    std::atomic<bool> FAudioConverting = false;
    std::atomic<double> FProgressAudio = 0;
    std::atomic<int> FFrameAdded = 0;
    std::atomic<int> FTaskCount = 0;

    // Guarded by FMutex.
    std::mutex FMutex;
    std::condition_variable_any FChanged;
    std::stop_source FStop;
    std::stop_source FStopSound;
    QImage Frame;
    // The encoder has taken Frame and waits for the next.
    bool Next = true;
    bool FSequenceEnded = false;

    // The outcome of a sequence, for whoever has joined its thread.
    bool FComplete = false;
    std::exception_ptr FFailure;
    std::jthread FSequence;
};

}  // namespace vidomir
