#include "export/audio/wave_capture.h"

#include <QLoggingCategory>
#include <limits>

#include "platform/sound/microphone.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

Q_LOGGING_CATEGORY(captureLog, "vidomir.wavecapture", QtWarningMsg)

constexpr std::chrono::milliseconds kReadLimit{1000};
constexpr qint64 kMaxSampleRate = 768'000;
// SDL counts a buffer's frames in 16 bits.
constexpr qint64 kMaxBufferFrames = 32'768;

[[noreturn]] void Refuse(const QString& reason) {
    qCWarning(captureLog).noquote() << reason;
    Fail(reason);
}

TWaveFormat ParseFormat(const TInputName& name) {
    const qint64 rate = name.Number("r", 44100);
    const qint64 channels = name.Number("c", 2);
    const qint64 bits = name.Number("f", 16);
    if (rate <= 0 || rate > kMaxSampleRate)
        Refuse(QString("Bad sample rate %1").arg(rate));
    if (channels != 1 && channels != 2)
        Refuse(QString("Bad channels number %1").arg(channels));
    if (bits != 8 && bits != 16)
        Refuse(QString("Bad sample format %1").arg(bits));
    return {static_cast<int>(rate), static_cast<int>(channels), static_cast<int>(bits)};
}

int ParseBufferFrames(const TInputName& name, const TWaveFormat& format) {
    const qint64 bytes = name.Number("bufsize", 4096);
    const qint64 frames = bytes / format.BlockAlign();
    if (frames < 1 || frames > kMaxBufferFrames)
        Refuse(QString("Bad buffer size %1").arg(bytes));
    return static_cast<int>(frames);
}

const TPauseFlag* FindPauseFlag(const TInputName& name) {
    const qint64 handle = name.Number("pause_pointer", 0);
    const TPauseFlag* flag = TTableHandle<TPauseFlag>::Find(handle);
    if (handle != 0 && !flag)
        Refuse(QString("Bad pause handle %1").arg(handle));
    return flag;
}

class TWaveCapture : public TSoundInput {
public:
    explicit TWaveCapture(const TInputName& name) : FFormat(ParseFormat(name)), FPauseFlag(FindPauseFlag(name)) {
        const int bufferFrames = ParseBufferFrames(name, FFormat);
        const auto device = std::clamp<qint64>(name.Number("i", -1), -1, std::numeric_limits<int>::max());
        try {
            FMicrophone.emplace(static_cast<int>(device), FFormat, bufferFrames,
                                [this](size_t bytes) { return Wanted(bytes); });
        } catch (const std::runtime_error& error) {
            Refuse("No wave audio recording devices found.\n" + ErrorText(error));
        }
        qCInfo(captureLog, "ready for recording...");
    }

    TWaveFormat Format() const override { return FFormat; }

    int Read(std::span<std::byte> buffer, std::stop_token stop) override {
        FStarted = true;
        const auto wholeBlocks = buffer.first(buffer.size() - buffer.size() % FFormat.BlockAlign());
        if (const size_t bytes = FMicrophone->Read(wholeBlocks, kReadLimit, stop))
            return static_cast<int>(bytes);
        if (stop.stop_requested())
            return kReadStop;
        if (FMicrophone->Ended()) {
            qCInfo(captureLog, "waveIn device closed.");
            return kReadEnd;
        }
        qCDebug(captureLog, "wait timeout, need read again");
        return kReadAgain;
    }

private:
    bool Wanted(size_t bytes) const {
        if (!FStarted) {
            qCDebug(captureLog, "not started, skip wave data %zu bytes", bytes);
            return false;
        }
        return !(FPauseFlag && FPauseFlag->Paused);
    }

    const TWaveFormat FFormat;
    const TPauseFlag* const FPauseFlag;
    std::atomic<bool> FStarted = false;
    std::optional<TMicrophone> FMicrophone;
};

}  // namespace

void RegisterWaveCapture() {
    RegisterInputFormat(kWaveCaptureFormat,
                        [](const TInputName& name) -> TEncodeInput { return std::make_unique<TWaveCapture>(name); });
}

}  // namespace vidomir
