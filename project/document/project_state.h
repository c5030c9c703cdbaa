// A project as a plain value: one recording with its edits. A copy is a snapshot that any thread may read.
#pragma once

#include "platform/raster/bitmap32.h"
#include "project/document/recording.h"

namespace vidomir {

// A music entry. The times are milliseconds in the music file.
struct TSoundParams {
    QString FileName;
    qint64 Duration = 0;
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;

    qint64 CutLengthMs() const { return CutEnd - CutBegin; }
    bool operator==(const TSoundParams&) const = default;
};

enum class TSlideKind { Intro, Outro };

// A title slide. It exists exactly while it has a picture; its duration is kept when it has none.
struct TSlide {
    static constexpr int kDefaultDurationSec = 5;
    static constexpr int kMaxDurationSec = 100;

    QString FileName;
    // As it was made, for the thumbnail and for scaling to an output size.
    QImage Picture;
    // The picture letterboxed to the recording's frame size, for the preview.
    TBitmap32 Frame;
    int DurationSec = kDefaultDurationSec;

    bool Exists() const { return !Picture.isNull(); }
    // What the slide adds to the video's length.
    int LengthSec() const { return Exists() ? DurationSec : 0; }
};

// The volume and the mute of one source of sound.
struct TVolume {
    static constexpr int kMaxBarPosition = 10;

    // The position of the vertical track bar: 0, at its top, is the loudest.
    int BarPosition = 0;
    bool Mute = false;

    // 0..100, whatever the mute.
    int Percent() const { return (kMaxBarPosition - BarPosition) * 100 / kMaxBarPosition; }
    bool operator==(const TVolume&) const = default;
};

// What the project file names but could not be used when it was read. Saving writes it back, so that files which
// were only away, or not yet copied, are still part of the project when they return.
struct TMissingParts {
    QString AudioFileName;
    QString MicroFileName;
    // 0 when all segments are there.
    qint64 CountFiles = 0;
    // The stored cut, when it reaches into the missing segments; otherwise CutEnd is 0.
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;
};

struct TProjectState {
    // The full path of the ".qdr" file.
    QString XMLProjectFile;
    // Empty when there is no project.
    QString ProjectName;
    // The wizard's page and tab. The tab is written to the file but never read.
    int ActivePageIndex = 1;
    int TabIndex = 0;

    TRecording Recording;
    bool OpenFileNewMode = false;
    // Whole seconds on the recording's timeline, within 0..Recording.DurationSec().
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;

    // The intro and the outro.
    TSlide FirstBMP;
    TSlide SecondBMP;

    std::vector<TSoundParams> AudioList;
    // The recording's own sound and the voice-over; empty when there is none or its file is gone.
    QString AudioFileName;
    QString MicroFileName;
    // Whole seconds: the position on the recording's timeline at which the voice-over starts.
    qint64 SleepTimeMicro = 0;
    TVolume VolumeMusic;
    TVolume VolumeMicro;
    TVolume VolumeTrack;

    // An edit drops the part that it replaces.
    TMissingParts Missing;

    bool IsOpen() const { return !ProjectName.isEmpty() && !Recording.ArrFileName.empty(); }
    // The project file's name without folder and extension.
    QString NameProject() const;

    TSlide& Slide(TSlideKind kind) { return kind == TSlideKind::Intro ? FirstBMP : SecondBMP; }
    const TSlide& Slide(TSlideKind kind) const { return kind == TSlideKind::Intro ? FirstBMP : SecondBMP; }

    qint64 CutLengthSec() const { return CutEnd - CutBegin; }
    // The length of the finished video: intro, cut and outro.
    qint64 TotalLengthSec() const { return FirstBMP.LengthSec() + CutLengthSec() + SecondBMP.LengthSec(); }
    // The sum of the entries' lengths, each rounded.
    qint64 MusicLengthSec() const;
};

// The files that the project reads: the project file, the recording and its segments, its sound, the voice-over,
// the music and the slides.
QStringList InputFiles(const TProjectState& project);
// Why the output may not be written: it is one of those files, under any name. Empty when it may. An export and a
// DVD build ask this before any work, as a converter refuses to write over its input.
QString OutputOverInput(const TProjectState& project, const QString& output);

// The picture fitted in proportion and centred on an opaque black canvas of that size.
TBitmap32 Letterboxed(const QImage& picture, QSize size);

}  // namespace vidomir
