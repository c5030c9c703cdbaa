// Plays one sound file at a time, within a window of it, with fades, a volume and a mute switch.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

namespace vidomir {

class TSoundOutput;
class TSoundStream;

enum class TBassPlayerMode { bsmOpen, bsmPlay, bsmPause, bsmClose };

// Everything happens on the thread that owns the player. Times are milliseconds, volumes percent.
class TBassPlayer : public QObject {
    Q_OBJECT

public:
    explicit TBassPlayer(QObject* parent = nullptr);
    ~TBassPlayer() override;

    // Joins the program's sound output, which takes the device only once something plays. Before Init()
    // and after FreeBass(), whatever needs a stream throws.
    void Init();
    void FreeBass();
    bool IsBassLoaded() const { return FOutput != nullptr; }

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }

    // Opens FileName() at its start, whatever the window. False when it cannot be played.
    bool Open();
    // These four do nothing and return false while no file is open.
    bool Play() { return PlayAfter(0); }
    bool Pause();
    // Pauses, and leaves the file as Open() does: not playing and waiting for no silence.
    bool Hold();
    // Pauses and goes back to the file's start.
    bool Stop();
    // Also clears the window.
    bool Close();
    // Closes, and forgets the file, the window, the fades and the volumes.
    void ClearParams();
    // bsmOpen also while a silence is waited out.
    TBassPlayerMode Mode() const;

    // Plays after a silence that the output counts. A negative one means that the start is overdue, and
    // that much of the sound is left out.
    bool PlayAfter(qint64 silenceMs);
    // Ends the wait of PlayAfter() and returns what was left of it; 0 when the sound has begun.
    qint64 CancelSilence();
    // While OnEndPlaying is handled: how long ago the sound ended.
    qint64 MsSinceEnd() const;

    qint64 Position() const;
    void SetPosition(qint64 positionMs);
    qint64 Length() const;

    // While a file plays, the fade tick moves it to MaxVolume() or to the fade's share of that.
    int Volume() const;
    void SetVolume(int volume);
    int MaxVolume() const { return FMaxVolume; }
    void SetMaxVolume(int volume) { FMaxVolume = volume; }
    bool Mute() const { return FMute; }
    void SetMute(bool mute);
    // In between, the fade tick leaves the volume alone.
    void Lock() { FLocked = true; }
    void UnLock() { FLocked = false; }

    // The window, in file positions, and the fades at its edges (0 is none). Set them before Open().
    qint64 MinPosition() const { return FMinPosition; }
    void SetMinPosition(qint64 positionMs) { FMinPosition = positionMs; }
    // 0 is the end of the file.
    qint64 MaxPosition() const { return FMaxPosition; }
    void SetMaxPosition(qint64 positionMs) { FMaxPosition = positionMs; }
    qint64 FaderIn() const { return FFaderIn; }
    void SetFaderIn(qint64 lengthMs) { FFaderIn = lengthMs; }
    qint64 FaderOut() const { return FFaderOut; }
    void SetFaderOut(qint64 lengthMs) { FFaderOut = lengthMs; }

signals:
    // The window or the file has been played to its end, and the player has closed.
    void OnEndPlaying();

private:
    void RequireOutput() const;
    void ApplyVolume();
    void FadeTick();
    Q_INVOKABLE void StreamEnded();

    std::shared_ptr<TSoundOutput> FOutput;
    std::unique_ptr<TSoundStream> FStream;
    TBassPlayerMode FMode = TBassPlayerMode::bsmClose;
    QString FFileName;
    int FVolume = 100;
    int FMaxVolume = 100;
    bool FMute = false;
    bool FLocked = false;
    qint64 FFaderIn = 0;
    qint64 FFaderOut = 0;
    qint64 FMinPosition = 0;
    qint64 FMaxPosition = 0;
    // On the output's clock.
    qint64 FEndedAtFrame = 0;
    QTimer FFadeTimer;
};

}  // namespace vidomir
