// Copies a PCM WAV file, fading it in at its start and out at its end.
#pragma once

#include <QString>
#include <QtEndian>

namespace vidomir {

// The canonical header, as it lies in the file.
struct TWaveHeader {
    char i00_B32_ChunkID[4];
    quint32_le i01_L32_ChunkSize;
    char i02_B32_Format[4];
    char i03_B32_Subchunk1ID[4];
    quint32_le i04_L32_Subchunk1Size;
    quint16_le i05_L16_AudioFormat;
    quint16_le i06_L16_NumChannels;
    quint32_le i07_L32_SampleRate;
    quint32_le i08_L32_ByteRate;
    quint16_le i09_L16_BlockAlign;
    quint16_le i10_L16_BitsPerSample;
    char i11_B32_Subchunk2ID[4];
    quint32_le i12_L32_Subchunk2Size;
};
static_assert(sizeof(TWaveHeader) == 44);

enum class TFadeResult {
    Done = 0,
    PartialFrame = -1,
    // Neither 8 nor 16 bits.
    BadSampleSize = -2,
    // The input has no header to read, or the output cannot be written.
    FileError = -3,
    // Neither 1 nor 2.
    BadChannelCount = -4,
};

class TWaveFader {
public:
    // Blocks its caller. A failure leaves no output, but for BadChannelCount one with only the header.
    TFadeResult run(const QString& inFileName, const QString& outFileName, int upTimeMs, int downTimeMs);
    // The header that was read last.
    const TWaveHeader& getWaveHeader() const { return FHeader; }

private:
    TWaveHeader FHeader{};
};

}  // namespace vidomir
