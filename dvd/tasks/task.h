// One piece of work for the sibling encoder, and its form in a task list.
#pragma once

#include <QSize>

#include "platform/media/encode_options.h"

namespace vidomir {

class TElementDocXML;
class TProjectFile;

// Task lists and progress reports carry these three as their ordinals.
enum class TProgressState { psNone, psWait, psProgress, psPause, psStop, psFinish, psFinishAll, psStopAll, psRestart };
enum class TJoinMode { jmNone, jmOnePass, jmTwoPass };
enum class TSplitType { stNone, stTime, stFileSize };

struct TAudioEncodeParams {
    int FirstAudioStream = -1;
    int DefaultAudioStream = -1;
    int ActiveAudioStream = -1;
    // Percent.
    int Volume = 100;
    bool RemoveAudio = false;
    bool ReplaceAudio = false;
    QString ReplaceSounds;

    bool operator==(const TAudioEncodeParams&) const = default;
};

// Microseconds.
struct TCutInfo {
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;
};

struct TTask {
    // In microseconds; 0 unless the cut really shortens the input.
    qint64 CutSize() const;
    qint64 GetDuration() const;
    // Whether the task has to be encoded on its own before it can be joined to others.
    bool IsJoinTwoPass() const;
    void CopyFrom(const TTask& task) { *this = task; }

    void SaveToXML(TProjectFile& xml, TElementDocXML* element) const;
    // Also turns what was stored into the options that an encoder applies: filters, stream maps, tags.
    void LoadFromXML(const TProjectFile& xml, const TElementDocXML* element, TJoinMode joinMode);

    // The output file that the encoder last reported.
    QString LastFileName;
    TProgressState State = TProgressState::psNone;
    // The caller's identifier of the task.
    int LinkObject = 0;
    TSplitType SplitType = TSplitType::stNone;
    qint64 SplitValue = 0;
    QSize OriginalFrameSize{0, 0};
    // Microseconds.
    qint64 InputDuration = 0;
    QString InputFileName;
    QString InputVideoCodec;
    QString OutputFileName;
    TInputOptions IO;
    TOutputOptions OO;
    QSize FrameSize{0, 0};
    TAudioEncodeParams AudioParams;
    TCutInfo CutInfo;
};

}  // namespace vidomir
