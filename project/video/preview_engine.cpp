#include "project/video/preview_engine.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <system_error>

#include "platform/system/errors.h"
#include "platform/system/rounding.h"
#include "project/video/frame_grabber.h"
#include "project/video/timeline_reader.h"

namespace vidomir {
namespace {

using TClock = std::chrono::steady_clock;
using TLock = std::unique_lock<std::mutex>;

constexpr qint64 kNoStopUs = std::numeric_limits<qint64>::max();

qint64 ToMicros(double seconds) {
    return Round<qint64>(seconds * kMicrosPerSecond);
}

double ToSeconds(qint64 micros) {
    return static_cast<double>(micros) / kMicrosPerSecond;
}

// The standard library's own texts, for memory or threads that ran out, would tell the user nothing.
QString FailureText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return RenderFailureText("E_OUTOFMEMORY");
    return dynamic_cast<const std::system_error*>(&error) ? "Не удается создать граф" : ErrorText(error);
}

// Frames of equal looks give the same picture.
struct TLook {
    quint64 PictureId = 0;
    int IntroOpacity = 0;
    int OutroOpacity = 0;

    bool operator==(const TLook&) const = default;
};

struct TComposedFrame : TTimedFrame {
    TLook Look;
    // Null when it would look like the frame before.
    QImage Picture;
};

TComposedFrame Compose(TTimedFrame frame, const TPreviewSlides& slides, const TLook& previous = {}) {
    const double time = ToSeconds(frame.StartUs);
    const TLook look{frame.Frame.PictureId(), slides.IntroOpacity(time), slides.OutroOpacity(time)};
    QImage picture;
    if (look != previous) {
        picture = frame.Frame.ToImage();
        BlendSlide(picture, slides.SecondBMP.Image(), look.OutroOpacity);
        BlendSlide(picture, slides.FirstBMP.Image(), look.IntroOpacity);
    }
    return {std::move(frame), look, std::move(picture)};
}

// What the owner has not heard yet. It holds one picture, so nothing piles up behind a busy owner.
struct TNews {
    QImage Picture;
    bool SeekFinished = false;
    bool Started = false;
    bool OutroApproaching = false;
    bool Ended = false;
    QString Failure;
};

}  // namespace

class TPreviewEngine::TPlayer {
public:
    explicit TPlayer(TPreviewEngine& engine) : FEngine(engine) {}

    ~TPlayer() { Open(nullptr); }

    // The owner's thread

    void Open(std::shared_ptr<const TRecording> recording) {
        const TLock lock(FMutex);
        FRecording = std::move(recording);
        FRunning = false;
        FStopUs = kNoStopUs;
        FSlides = {};
        FFrame = {};
        RequestSeek(0);
    }

    void Seek(qint64 timeUs) {
        const TLock lock(FMutex);
        if (FRecording)
            RequestSeek(std::clamp<qint64>(timeUs, 0, FRecording->DurationUs()));
    }

    void Run() {
        const TLock lock(FMutex);
        if (!FRecording || std::exchange(FRunning, true))
            return;
        FNews.Ended = false;
        if (!FSeekWanted)
            StartClock();
        Wake();
    }

    void Pause() {
        const TLock lock(FMutex);
        StopClock();
    }

    void SetStop(qint64 stopUs) {
        const TLock lock(FMutex);
        if (FClockStart) {
            FPositionUs = PositionNow();
            FClockStart = TClock::now();
        }
        FStopUs = stopUs;
        Wake();
    }

    void SetSlides(const TPreviewSlides& slides) {
        const TLock lock(FMutex);
        FSlides = slides;
        FSlidesChanged = true;
        Wake();
    }

    bool Running() const {
        const TLock lock(FMutex);
        return FRunning;
    }

    qint64 PositionUs() const {
        const TLock lock(FMutex);
        return PositionNow();
    }

    // Only the owner's thread writes these three.
    const TRecording* Recording() const { return FRecording.get(); }
    bool Seeking() const { return FSeeking; }
    const QImage& Frame() const { return FFrame; }

    void Deliver() {
        TLock lock(FMutex);
        const TNews news = std::exchange(FNews, {});
        FDeliveryQueued = false;
        lock.unlock();

        // A receiver may seek or close, which makes the rest of the news stale.
        const auto fresh = [this, seek = FSeekNumber.load()] { return seek == FSeekNumber; };
        if (news.SeekFinished || !news.Failure.isEmpty())
            FSeeking = false;
        if (!news.Picture.isNull()) {
            FFrame = news.Picture;
            emit FEngine.FrameReady(news.Picture);
        }
        if (news.SeekFinished && fresh())
            emit FEngine.SeekFinished();
        if (news.Started && fresh() && Running())
            emit FEngine.Started();
        if (news.OutroApproaching && fresh() && Running())
            emit FEngine.OutroApproaching();
        if (news.Ended && fresh())
            emit FEngine.Ended();
        if (!news.Failure.isEmpty() && fresh())
            emit FEngine.Failed(news.Failure);
    }

private:
    // Either thread, with the mutex held

    void RequestSeek(qint64 timeUs) {
        ++FSeekNumber;
        FSeekWanted = FSeeking = FRecording != nullptr;
        FPositionUs = timeUs;
        FClockStart.reset();
        FNews = {};
        Wake();
    }

    qint64 EndUs() const { return std::min(FStopUs, FRecording->DurationUs()); }

    qint64 PositionNow() const {
        if (!FClockStart)
            return FPositionUs;
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - *FClockStart);
        return std::max(FPositionUs, std::min<qint64>(FPositionUs + elapsed.count(), EndUs()));
    }

    void StartClock() {
        FClockStart = TClock::now();
        FOutroAnnounced = false;
        News().Started = true;
    }

    void StopClock() {
        FPositionUs = PositionNow();
        FClockStart.reset();
        FRunning = false;
    }

    TNews& News() {
        // By name: ThreadSanitizer does not see the lock of Qt's event queue, and would take a functor that
        // travels in the event for a race. The news itself is handed over under the mutex.
        if (!std::exchange(FDeliveryQueued, true))
            QMetaObject::invokeMethod(&FEngine, "Deliver", Qt::QueuedConnection);
        return FNews;
    }

    void Wake() {
        FWoken = true;
        FWake.notify_one();
    }

    // The worker. Each step is entered and left with the mutex held, and lets go of it while it decodes.

    void Work(std::stop_token stop) {
        TLock lock(FMutex);
        while (!stop.stop_requested()) {
            FWoken = false;
            const quint64 seek = FSeekNumber;
            try {
                Step(lock, stop);
            } catch (const std::exception& error) {
                if (!lock)
                    lock.lock();
                if (seek == FSeekNumber)
                    GiveUp(FailureText(error));
            }
        }
    }

    void Step(TLock& lock, std::stop_token stop) {
        if (FReadRecording != FRecording)
            ChangeRecording(lock);
        else if (FSeekWanted || (FClockStart && !FShown))
            ShowPosition(lock);
        else if (FSlidesChanged && FShown)
            Recompose(lock);
        else if (FClockStart)
            Play(lock, stop);
        else
            FWake.wait(lock, stop, [this] { return FWoken; });
    }

    void ChangeRecording(TLock& lock) {
        FReadRecording = FRecording;
        lock.unlock();
        FShown = FAhead = std::nullopt;
        FReader.reset();
        if (FReadRecording)
            FReader.emplace(*FReadRecording);
        lock.lock();
    }

    // Nothing when a seek came in between.
    std::optional<TComposedFrame> Fetch(TLock& lock, qint64 timeUs, const TLook& previous) {
        const std::function<bool()> stale = [this, seek = FSeekNumber.load()] { return seek != FSeekNumber; };
        const TPreviewSlides slides = FSlides;
        lock.unlock();
        std::optional<TComposedFrame> composed;
        if (auto frame = FReader->FrameAt(timeUs, stale); frame && !stale())
            composed = Compose(std::move(*frame), slides, previous);
        lock.lock();
        return stale() ? std::nullopt : std::move(composed);
    }

    void Show(TComposedFrame frame) {
        if (!frame.Picture.isNull())
            News().Picture = std::exchange(frame.Picture, {});
        FShown = std::move(frame);
        FAhead.reset();
    }

    void ShowPosition(TLock& lock) {
        FSlidesChanged = false;
        auto frame = Fetch(lock, PositionNow(), {});
        if (!frame)
            return;
        Show(std::move(*frame));
        if (!std::exchange(FSeekWanted, false))
            return;
        News().SeekFinished = true;
        if (FRunning)
            StartClock();
    }

    void Recompose(TLock& lock) {
        FSlidesChanged = false;
        const quint64 seek = FSeekNumber;
        const TPreviewSlides slides = FSlides;
        lock.unlock();
        TComposedFrame frame = Compose(*FShown, slides);
        lock.lock();
        if (seek == FSeekNumber)
            Show(std::move(frame));
    }

    // The next frame is made ready before its time. When the decoder is late, the frames in between are dropped.
    void Play(TLock& lock, std::stop_token stop) {
        const qint64 nowUs = PositionNow();
        const bool moreToShow = FShown->EndUs < EndUs();
        if (moreToShow && !FAhead) {
            FAhead = Fetch(lock, std::clamp(nowUs, FShown->EndUs, EndUs() - 1), FShown->Look);
            return;
        }
        const qint64 dueUs = moreToShow ? FShown->EndUs : EndUs();
        if (nowUs < dueUs) {
            FWake.wait_for(lock, stop, std::chrono::microseconds(dueUs - nowUs), [this] { return FWoken; });
        } else if (moreToShow) {
            Show(std::move(*FAhead));
            if (FSlides.SoundFadesAt(ToSeconds(FShown->StartUs)) && !std::exchange(FOutroAnnounced, true))
                News().OutroApproaching = true;
        } else {
            StopClock();
            News().Ended = true;
        }
    }

    void GiveUp(const QString& message) {
        StopClock();
        // Rest at the start of what failed, so that Run() tries it again.
        if (!FSeekWanted && FShown)
            FPositionUs = FShown->EndUs;
        FSeekWanted = false;
        FShown = FAhead = std::nullopt;
        News().Failure = message;
    }

    TPreviewEngine& FEngine;

    // The owner's.
    QImage FFrame;
    bool FSeeking = false;

    // Shared, under the mutex. The seek number may also be read without it.
    mutable std::mutex FMutex;
    std::condition_variable_any FWake;
    bool FWoken = false;
    std::shared_ptr<const TRecording> FRecording;
    std::atomic<quint64> FSeekNumber = 0;
    bool FSeekWanted = false;
    bool FRunning = false;
    // The position at FClockStart, or the position itself while the clock stands.
    qint64 FPositionUs = 0;
    std::optional<TClock::time_point> FClockStart;
    qint64 FStopUs = kNoStopUs;
    TPreviewSlides FSlides;
    bool FSlidesChanged = false;
    bool FOutroAnnounced = false;
    TNews FNews;
    bool FDeliveryQueued = false;

    // The worker's.
    std::shared_ptr<const TRecording> FReadRecording;
    std::optional<TTimelineReader> FReader;
    std::optional<TComposedFrame> FShown;
    std::optional<TComposedFrame> FAhead;

    std::jthread FWorker{[this](std::stop_token stop) { Work(stop); }};
};

TPreviewEngine::TPreviewEngine(QObject* parent) : QObject(parent), FPlayer(std::make_unique<TPlayer>(*this)) {}

TPreviewEngine::~TPreviewEngine() = default;

void TPreviewEngine::Deliver() {
    FPlayer->Deliver();
}

void TPreviewEngine::OpenRecordingForPreview(const TRecording& recording) {
    FPlayer->Open(recording.ArrFileName.empty() ? nullptr : std::make_shared<const TRecording>(recording));
}

void TPreviewEngine::Close() {
    FPlayer->Open(nullptr);
}

bool TPreviewEngine::IsOpen() const {
    return FPlayer->Recording() != nullptr;
}

void TPreviewEngine::Run() {
    FPlayer->Run();
}

void TPreviewEngine::Pause() {
    FPlayer->Pause();
}

bool TPreviewEngine::Running() const {
    return FPlayer->Running();
}

void TPreviewEngine::SeekPreview(double time) {
    FPlayer->Seek(ToMicros(time));
}

bool TPreviewEngine::Seeking() const {
    return FPlayer->Seeking();
}

double TPreviewEngine::Position() const {
    return ToSeconds(FPlayer->PositionUs());
}

int TPreviewEngine::PlayItem() const {
    return IsOpen() ? FPlayer->Recording()->SegmentAt(FPlayer->PositionUs()) : 0;
}

void TPreviewEngine::SetStopPosition(double time) {
    FPlayer->SetStop(ToMicros(time));
}

void TPreviewEngine::ClearStopPosition() {
    FPlayer->SetStop(kNoStopUs);
}

void TPreviewEngine::SetSlides(const TPreviewSlides& slides) {
    FPlayer->SetSlides(slides);
}

const QImage& TPreviewEngine::Frame() const {
    return FPlayer->Frame();
}

}  // namespace vidomir
