// The microphone as an input of an encode task.
#pragma once

#include <QString>
#include <atomic>

#include "platform/media/handle_table.h"

namespace vidomir {

// Its input name has the keys "i" (the device, -1 for the default one), "r" (Hz), "c" (1 or 2 channels),
// "f" (8 or 16 bits), "bufsize" (bytes of one captured buffer) and "pause_pointer" (a TPauseFlag's handle).
// Sound is kept from the first read on. The input ends when the device goes.
inline const QString kWaveCaptureFormat = QStringLiteral("wavecapture");

// May be called before every use.
void RegisterWaveCapture();

// While it is set, captured sound is dropped. It outlives the input that was given its handle.
class TPauseFlag {
public:
    std::atomic<bool> Paused = false;

    qint64 Handle() const { return FHandle.Number(); }

private:
    TTableHandle<TPauseFlag> FHandle{*this};
};

}  // namespace vidomir
