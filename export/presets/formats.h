// The catalogue of containers, each with the codecs that it accepts and a selected one of either kind.
#pragma once

#include <vector>

#include "export/presets/codecs.h"

namespace vidomir {

// Indexed access gives null outside the range. A newly selected codec takes over the values of the former one.
class TMediaFormat {
public:
    // Nothing is selected yet.
    TMediaFormat(QString ext, const std::vector<TVideoCodecKind>& video, const std::vector<TAudioCodecKind>& audio);

    // Without a dot.
    const QString& Ext() const { return FExt; }
    bool IsVideoFormat() const { return !FVideoCodecs.empty(); }
    bool IsAudioFormat() const { return !FAudioCodecs.empty(); }

    int CountVideoCodecs() const { return static_cast<int>(FVideoCodecs.size()); }
    TVideoCodec* VideoCodec(int index);
    const TVideoCodec* VideoCodec(int index) const;
    // The display names.
    QStringList GetVideoCodecs() const;
    // The first that recognises the record, or -1.
    int FindVideoCodec(const TOutputOptions& oo) const;
    // -1 when none is selected.
    int IndexVideoCodec() const { return FIndexVideo; }
    void SetIndexVideoCodec(int index);
    TVideoCodec* SelectedVideoCodec() { return VideoCodec(FIndexVideo); }
    const TVideoCodec* SelectedVideoCodec() const { return VideoCodec(FIndexVideo); }

    int CountAudioCodecs() const { return static_cast<int>(FAudioCodecs.size()); }
    TAudioCodec* AudioCodec(int index);
    const TAudioCodec* AudioCodec(int index) const;
    QStringList GetAudioCodecs() const;
    int FindAudioCodec(const TOutputOptions& oo) const;
    int IndexAudioCodec() const { return FIndexAudio; }
    void SetIndexAudioCodec(int index);
    TAudioCodec* SelectedAudioCodec() { return AudioCodec(FIndexAudio); }
    const TAudioCodec* SelectedAudioCodec() const { return AudioCodec(FIndexAudio); }

    // Selects the codecs that recognise the record, or none, and gives them its values.
    void LoadParams(const TOutputOptions& oo);
    // Writes the extension, with a dot, and the selected codecs.
    void SaveParams(TOutputOptions& oo) const;

private:
    QString FExt;
    std::vector<TVideoCodec> FVideoCodecs;
    std::vector<TAudioCodec> FAudioCodecs;
    int FIndexVideo = -1;
    int FIndexAudio = -1;
};

class TFormatManager {
public:
    TFormatManager();

    int Count() const { return static_cast<int>(FFormats.size()); }
    TMediaFormat* Format(int index);
    const TMediaFormat* Format(int index) const;
    // By the exact extension without a dot; -1 when there is none.
    int FindFormat(const QString& ext) const;

    int IndexFormat() const { return FIndex; }
    // The new container's selected codecs take over the values of the former one's.
    void SetIndexFormat(int index);
    TMediaFormat& SelectedFormat() { return *Format(FIndex); }
    const TMediaFormat& SelectedFormat() const { return *Format(FIndex); }

    // Selects the container that FileExt names (without a dot) and gives every codec the record's values.
    void LoadParams(const TOutputOptions& oo);
    QString GetVideoCodecName(const TOutputOptions& oo) const;
    QString GetAudioCodecName(const TOutputOptions& oo) const;

private:
    std::vector<TMediaFormat> FFormats;
    int FIndex = 0;
};

// The catalogue as it is built.
const TFormatManager& FormatCatalogue();

// The record's extension without its dot, however it was written.
QString ContainerOf(const TOutputOptions& oo);

}  // namespace vidomir
