#include "tools/recorder/wav_writer.h"

#include <algorithm>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/rounding.h"
#include "tools/recorder/riff.h"

namespace vidomir {

void WriteWav(const QString& fileName, double seconds, const std::function<double(double)>& wave) {
    using namespace riff;
    constexpr int kRate = 44100;
    constexpr int kPcm = 1;
    constexpr int kChannels = 2;
    constexpr int kFrameBytes = 4;

    std::vector<quint32> frames(Round(seconds * kRate));
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto level = static_cast<quint16>(Round<qint16>(wave(static_cast<double>(i) / kRate) * 32767));
        frames[i] = qToLittleEndian(Halves(level, level));
    }
    const QByteArray format = Words(Halves(kPcm, kChannels), kRate, kRate * kFrameBytes, Halves(kFrameBytes, 16));
    const QByteArray samples(reinterpret_cast<const char*>(frames.data()), std::ssize(frames) * kFrameBytes);
    WriteWholeFile(fileName, Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples)));
}

}  // namespace vidomir
