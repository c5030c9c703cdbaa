#include "export/audio/bass_player.h"

#include <algorithm>

#include "platform/sound/sound_stream.h"
#include "platform/system/errors.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

using enum TBassPlayerMode;

constexpr std::chrono::milliseconds kFadeTick{55};

// Percent, `distance` into a fade that runs from full volume to silence.
qint64 FadedPercent(qint64 distance, qint64 fadeLength) {
    return 100 - Round(static_cast<double>(distance) * 100 / static_cast<double>(fadeLength));
}

}  // namespace

TBassPlayer::TBassPlayer(QObject* parent) : QObject(parent) {
    FFadeTimer.setInterval(kFadeTick);
    connect(&FFadeTimer, &QTimer::timeout, this, &TBassPlayer::FadeTick);
}

TBassPlayer::~TBassPlayer() = default;

void TBassPlayer::Init() {
    Close();
    FOutput = TSoundOutput::Shared();
}

void TBassPlayer::FreeBass() {
    Close();
    FOutput.reset();
}

bool TBassPlayer::Open() {
    RequireOutput();
    Close();
    std::unique_ptr<TAudioReader> reader = TAudioReader::TryOpen(FFileName);
    if (!reader)
        return false;
    FStream = std::make_unique<TSoundStream>(*FOutput, std::move(reader), [this] {
        // By name, from the sound thread: ThreadSanitizer does not see the lock of Qt's event queue, and would take
        // a slot object made here for a race.
        QMetaObject::invokeMethod(this, "StreamEnded", Qt::QueuedConnection);
    });
    FMode = bsmOpen;
    ApplyVolume();
    if (FMaxPosition > 0 && Length() > FMaxPosition)
        FStream->SetEnd(kMixFormat.FramesOfMs(FMaxPosition));
    if (const qint64 window = FMaxPosition - FMinPosition; window < FFaderIn + FFaderOut)
        FFaderIn = FFaderOut = window / 2;
    return true;
}

bool TBassPlayer::PlayAfter(qint64 silenceMs) {
    RequireOutput();
    if (!FStream)
        return false;
    FadeTick();
    FStream->Play(kMixFormat.FramesOfMs(silenceMs));
    FMode = bsmPlay;
    FFadeTimer.start();
    return true;
}

qint64 TBassPlayer::CancelSilence() {
    if (FMode != bsmPlay || FStream->DelayLeft() == 0)
        return 0;
    Pause();
    FMode = bsmOpen;
    return kMixFormat.MsOfFrames(FStream->DelayLeft());
}

bool TBassPlayer::Pause() {
    RequireOutput();
    if (!FStream)
        return false;
    FStream->Pause();
    FMode = bsmPause;
    FFadeTimer.stop();
    return true;
}

bool TBassPlayer::Hold() {
    if (!Pause())
        return false;
    FMode = bsmOpen;
    return true;
}

bool TBassPlayer::Stop() {
    if (!Pause())
        return false;
    SetPosition(0);
    return true;
}

bool TBassPlayer::Close() {
    if (!FStream)
        return false;
    FFadeTimer.stop();
    FStream.reset();
    FMode = bsmClose;
    FMinPosition = FMaxPosition = 0;
    return true;
}

void TBassPlayer::ClearParams() {
    Close();
    FFileName.clear();
    FMinPosition = FMaxPosition = FFaderIn = FFaderOut = 0;
    FMaxVolume = FVolume = 100;
}

TBassPlayerMode TBassPlayer::Mode() const {
    return FMode == bsmPlay && FStream->DelayLeft() > 0 ? bsmOpen : FMode;
}

qint64 TBassPlayer::MsSinceEnd() const {
    RequireOutput();
    return kMixFormat.MsOfFrames(std::max<qint64>(FOutput->Clock() - FEndedAtFrame, 0));
}

qint64 TBassPlayer::Position() const {
    RequireOutput();
    return FStream ? kMixFormat.MsOfFrames(FStream->Position()) : 0;
}

void TBassPlayer::SetPosition(qint64 positionMs) {
    if (positionMs != Position() && FStream)
        FStream->Seek(std::clamp<qint64>(kMixFormat.FramesOfMs(positionMs), 0, FStream->Length()));
}

qint64 TBassPlayer::Length() const {
    RequireOutput();
    return FStream ? kMixFormat.MsOfFrames(FStream->Length()) : 0;
}

int TBassPlayer::Volume() const {
    RequireOutput();
    return FStream && !FMute ? std::clamp(FVolume, 0, 100) : FVolume;
}

void TBassPlayer::SetVolume(int volume) {
    RequireOutput();
    FVolume = volume;
    ApplyVolume();
}

void TBassPlayer::SetMute(bool mute) {
    FMute = mute;
    ApplyVolume();
}

void TBassPlayer::RequireOutput() const {
    if (!FOutput)
        Fail("Не найден компонент для воспроизведения аудио.");
}

void TBassPlayer::ApplyVolume() {
    if (FStream)
        FStream->SetGain(FMute ? 0 : static_cast<float>(std::clamp(FVolume, 0, 100)) / 100);
}

void TBassPlayer::FadeTick() {
    if (FLocked)
        return;
    const qint64 position = Position();
    const qint64 fadeInEnd = FMinPosition + FFaderIn;
    const qint64 fadeOutStart = FMaxPosition - FFaderOut;
    qint64 percent = 100;
    if (FFaderOut > 0 && position >= fadeOutStart)
        percent = FadedPercent(position - fadeOutStart, FFaderOut);
    else if (FFaderIn > 0 && position <= fadeInEnd)
        percent = FadedPercent(fadeInEnd - position, FFaderIn);
    SetVolume(Round(static_cast<double>(percent) * (FMaxVolume / 100.0)));
}

void TBassPlayer::StreamEnded() {
    // The notice may have been overtaken by a pause, a seek or another file.
    const std::optional<qint64> endedAt = FMode == bsmPlay ? FStream->EndedAt() : std::nullopt;
    if (!endedAt)
        return;
    FEndedAtFrame = *endedAt;
    Close();
    emit OnEndPlaying();
}

}  // namespace vidomir
