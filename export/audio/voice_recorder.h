// One take from the default microphone, encoded into an MP3 file as it is spoken.
#pragma once

#include "export/audio/wave_capture.h"
#include "platform/media/encoder.h"

namespace vidomir {

// Destroying the recorder ends the take and completes its file.
class TVoiceRecorder {
public:
    bool OpenMicrophone();
    // After OpenMicrophone(). `onInterrupted` comes on the encoder's thread when the take ends by itself.
    bool Start(const QString& fileName, std::function<void()> onInterrupted);

    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    TPauseFlag FWavePauseFlag;
    TFFEncoder FFEncoderRecord;
};

}  // namespace vidomir
