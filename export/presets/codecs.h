// The video and audio codecs on offer: their values, and how they are written into and found in an option record.
#pragma once

#include <QSize>
#include <QStringList>

#include "common/texts.h"
#include "platform/media/encode_options.h"

namespace vidomir {

// The display names and the factor ignore the case of the encoder's name. An unknown name is shown as it is.
QString VideoCodecDisplayName(const QString& name);
QString AudioCodecDisplayName(const QString& name);
// How much picture an encoder gets out of a bit, beside MPEG-4's 1.
float VideoCodecQualityFactor(const QString& name);

constexpr QSize kMinFrameSize{32, 32};
constexpr QSize kMaxFrameSize{3600, 3600};

inline constexpr auto& ParseFrameSizeText = ParseSizeText;
double ParseFloatText(const QString& text, double defaultValue);

enum class TVideoCodecKind {
    TMPEG4Codec,
    TH264MobileCodec,
    TH264HighCodec,
    TMPEG1PALCodec,
    TMPEG1NTSCCodec,
    TMPEG2PALCodec,
    TMPEG2NTSCCodec,
    TMPEG2DVDPALCodec,
    TMPEG2DVDNTSCCodec,
    TDIVXCodec,
    TXVIDCodec,
    TXVIDH263Codec,
    TWMV7Codec,
    TWMV8Codec,
    TFLVCodec,
    TMJPEGCodec,
    TMSMPEG4Codec,
};

class TVideoCodec {
public:
    explicit TVideoCodec(TVideoCodecKind kind = TVideoCodecKind::TMPEG4Codec) : FKind(kind) {}

    // The encoder's name in option records.
    QString Name() const;
    QString GetUserName() const;
    bool IsDVD() const;

    // The setters pull a value into its range. The bitrate is in bit/s.
    const QString& FrameSize() const { return FFrameSize; }
    void SetFrameSize(const QString& value);
    const QString& FrameRate() const { return FFrameRate; }
    void SetFrameRate(const QString& value);
    int Bitrate() const { return FBitrate; }
    void SetBitrate(int value);
    // Takes the three values and stays the codec that it is.
    void CopyFrom(const TVideoCodec& codec);

    bool IsThisCodec(const TOutputOptions& oo) const;
    bool IsThisCodec(const QString& codec) const;
    void LoadParams(const TOutputOptions& oo);
    void SaveParams(TOutputOptions& oo) const;

    // The first size stands for the source's own, the first bitrate (kbit/s) for the automatic one.
    static QStringList GetFrameSizeValues();
    static QStringList GetFrameRateValues();
    static QStringList GetBitrateValues();

private:
    TVideoCodecKind FKind;
    QString FFrameSize = "320x240";
    QString FFrameRate = "30";
    int FBitrate = 768000;
};

enum class TAudioCodecKind {
    TAACCodec,
    TMP2Codec,
    TMP3Codec,
    TWMA7Codec,
    TWMA8Codec,
    TAMRCodec,
    TAC3Codec,
    TFLACCodec,
    TPCMCodec,
    TOGGCodec,
};

class TAudioCodec {
public:
    explicit TAudioCodec(TAudioCodecKind kind = TAudioCodecKind::TAACCodec) : FKind(kind) {}

    QString Name() const;
    QString GetUserName() const;

    // 0 mono, 1 stereo, 2 six channels.
    int ChannelsIndex() const { return FChannelsIndex; }
    void SetChannelsIndex(int value);
    int SampleRate() const { return FSampleRate; }
    void SetSampleRate(int value);
    // In bit/s.
    int Bitrate() const { return FBitrate; }
    void SetBitrate(int value);
    void CopyFrom(const TAudioCodec& codec);

    bool IsThisCodec(const TOutputOptions& oo) const;
    void LoadParams(const TOutputOptions& oo);
    void SaveParams(TOutputOptions& oo) const;

    // Empty when the codec leaves nothing to choose. Bitrates are in kbit/s.
    QStringList GetChannelsValues() const;
    QStringList GetSampleValues() const;
    QStringList GetBitrateValues() const;

private:
    TAudioCodecKind FKind;
    int FChannelsIndex = 1;
    int FSampleRate = 44100;
    int FBitrate = 128000;
};

}  // namespace vidomir
