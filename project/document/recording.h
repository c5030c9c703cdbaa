// A screen recording: its files, laid one after another on one timeline.
#pragma once

#include <QSize>
#include <QString>
#include <stop_token>
#include <vector>

namespace vidomir {

constexpr qint64 kMicrosPerSecond = 1'000'000;

// One segment. The times are microseconds on the recording's timeline.
struct TRecFile {
    int Index = 0;
    QString FileName;
    qint64 Duration = 0;
    qint64 StartPos = 0;
    qint64 EndPos = 0;

    bool operator==(const TRecFile&) const = default;
};

struct TRecording {
    // The ".sp" path. With segments no file need have this name.
    QString FileName;
    // What there is to play, in order. A recording without segment files has FileName as its one entry, so
    // readers need not tell the two kinds apart.
    std::vector<TRecFile> ArrFileName;

    // Of the first file.
    int BitW = 0;
    int BitH = 0;
    double FrameRate = 0;
    qint64 CountFrameModule = 0;

    // The number of segment files: 0 for a recording that is played from FileName itself.
    int CountFiles() const;
    QSize FrameSize() const { return {BitW, BitH}; }
    qint64 DurationUs() const { return ArrFileName.empty() ? 0 : ArrFileName.back().EndPos; }
    // Rounded: the range of the cut bar.
    qint64 DurationSec() const;
    // The index of the entry that contains the time; the first or the last one for a time outside.
    int SegmentAt(qint64 timeUs) const;
    // With its separator. The slides, the voice-over and the work files go there.
    QString Folder() const;
};

// "lesson.sp" and 7 give "lesson007.sp".
QString SegmentFileName(const QString& recordingFile, qint64 index);

// Measures up to `countFiles` segments, ending before the first that has no playable video; when none is left,
// the file itself. ArrFileName stays empty when that cannot be played either.
TRecording MeasureRecording(const QString& fileName, qint64 countFiles, std::stop_token stop = {});

}  // namespace vidomir
