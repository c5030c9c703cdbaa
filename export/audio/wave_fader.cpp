#include "export/audio/wave_fader.h"

#include <QFile>
#include <algorithm>
#include <span>
#include <utility>

#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr qint64 kHeaderSize = sizeof(TWaveHeader);
// What the RIFF size counts beside the data.
constexpr qint64 kChunkOverhead = kHeaderSize - 8;
constexpr qint64 kBlockFrames = 2048;
// A mono file keeps this many frames at its start as they are.
constexpr qint64 kMonoLeadFrames = 69;

// The gain of one frame after another.
class TEnvelope {
public:
    TEnvelope(qint64 frames, qint64 upFrames, qint64 downFrames, qint64 leadFrames) : FLeadFrames(leadFrames) {
        upFrames = std::max<qint64>(upFrames, 1);
        downFrames = std::max<qint64>(downFrames, 1);
        if (upFrames + downFrames > frames)
            upFrames = downFrames = std::max<qint64>(frames / 2, 1);
        FUpStep = 1 / static_cast<double>(upFrames);
        FDownStep = 1 / static_cast<double>(downFrames);
        FStartDownFrame = frames - downFrames;
    }

    double Next() {
        const qint64 frame = FFrame++;
        if (frame < FLeadFrames)
            return 1;
        if (FUpGain <= 1)
            return std::exchange(FUpGain, FUpGain + FUpStep);
        if (FFadingOut)
            return std::exchange(FDownGain, std::max(FDownGain - FDownStep, 0.0));
        FFadingOut = frame >= FStartDownFrame;
        return 1;
    }

private:
    qint64 FLeadFrames;
    qint64 FStartDownFrame;
    double FUpStep;
    double FDownStep;

    qint64 FFrame = 0;
    double FUpGain = 0;
    double FDownGain = 1;
    bool FFadingOut = false;
};

void FadeBlock(std::span<char> block, int channels, int sampleSize, TEnvelope& envelope) {
    constexpr int kSilence8 = 128;
    for (char* sample = block.data(); sample != block.data() + block.size();) {
        const double gain = envelope.Next();
        for (int channel = 0; channel < channels; ++channel, sample += sampleSize) {
            if (sampleSize == 1)
                *sample = static_cast<char>(kSilence8 + Round((static_cast<uchar>(*sample) - kSilence8) * gain));
            else
                qToLittleEndian(Round<qint16>(qFromLittleEndian<qint16>(sample) * gain), sample);
        }
    }
}

bool CopyFaded(QFile& input, QFile& output, qint64 frames, int channels, int sampleSize, TEnvelope envelope) {
    for (qint64 left = frames; left > 0; left -= kBlockFrames) {
        const qint64 size = std::min(left, kBlockFrames) * channels * sampleSize;
        QByteArray block = input.read(size);
        if (block.size() != size)
            return false;
        FadeBlock(block, channels, sampleSize, envelope);
        if (output.write(block) != size)
            return false;
    }
    return true;
}

}  // namespace

TFadeResult TWaveFader::run(const QString& inFileName, const QString& outFileName, int upTimeMs, int downTimeMs) {
    QFile input(inFileName);
    if (!FileExists(inFileName) || !input.open(QFile::ReadOnly) ||
        input.read(reinterpret_cast<char*>(&FHeader), kHeaderSize) != kHeaderSize)
        return TFadeResult::FileError;

    const qint64 dataSize = FHeader.i01_L32_ChunkSize - kChunkOverhead;
    const int channels = FHeader.i06_L16_NumChannels;
    const int sampleSize = FHeader.i10_L16_BitsPerSample / 8;
    const qint64 frameSize = channels * sampleSize;
    if (dataSize < 0 || (frameSize != 0 && dataSize % frameSize != 0))
        return TFadeResult::PartialFrame;
    if (sampleSize != 1 && sampleSize != 2)
        return TFadeResult::BadSampleSize;

    // A file that was cut short is faded at its real end, and its copy tells the real size.
    const bool knownLayout = channels == 1 || channels == 2;
    const qint64 frames = knownLayout ? std::min(dataSize, input.size() - kHeaderSize) / frameSize : 0;
    TWaveHeader header = FHeader;
    if (knownLayout && frames * frameSize != dataSize) {
        header.i01_L32_ChunkSize = static_cast<quint32>(frames * frameSize + kChunkOverhead);
        header.i12_L32_Subchunk2Size = static_cast<quint32>(frames * frameSize);
    }

    const qint64 rate = FHeader.i07_L32_SampleRate;
    const TEnvelope envelope(frames, rate * upTimeMs / 1000, rate * downTimeMs / 1000,
                             channels == 1 ? kMonoLeadFrames : 0);
    QFile output(outFileName);
    if (!output.open(QFile::WriteOnly))
        return TFadeResult::FileError;
    if (output.write(reinterpret_cast<const char*>(&header), kHeaderSize) != kHeaderSize ||
        !CopyFaded(input, output, frames, channels, sampleSize, envelope) || !output.flush()) {
        output.remove();
        return TFadeResult::FileError;
    }
    return knownLayout ? TFadeResult::Done : TFadeResult::BadChannelCount;
}

}  // namespace vidomir
