// The option records of an encode task. In both, -1 and the empty text mean "not set".
#pragma once

#include <QString>

namespace vidomir {

// Presets and task lists store these two as their ordinals.
enum class TTargetType { ttIgnore, ttVCD, ttSVCD, ttDVD };
enum class TNormType { ntAuto, ntPAL, ntNTSC };

struct TInputOptions {
    QString FileName;
    // A name from the input table (encode_inputs.h); empty for a local sound file.
    QString ForceFormat;

    // Only carried for task lists.
    qint64 TimeStart = 0;
    int ProgramID = -1;
    QString ExtOptions;
    int Tag = 0;
    qint64 Data = 0;

    bool operator==(const TInputOptions&) const = default;
};

// Encoders and options go by the names that stored presets use ("libfaac", "vstrict"); TFFEncoder translates
// them, and turns a value that the encoder or the container cannot take into the nearest one that it can.
// Bit rates are in bit/s. Fields marked "carried" are stored in presets and task lists and change no output.
struct TOutputOptions {
    QString FileName;
    // The container is chosen by ForceFormat, else by FileExt (with or without its dot), else by the file's name.
    QString FileExt;
    QString ForceFormat;
    int PacketSize = -1;
    int MuxRate = -1;
    // Seconds.
    double MuxDelay = -1;
    double MuxPreload = -1;

    QString AudioCodec;
    // As VideoPreset.
    QString AudioPreset;
    bool DisableAudio = false;
    // 256 leaves the sound as it is.
    int AudioVolume = -1;
    int AudioChannels = -1;
    int AudioSampleRate = -1;
    int AudioBitrate = -1;
    int AudioBitRateTolerance = -1;
    QString AudioLanguage;
    int AudioSyncMethod = -1;  // carried
    QString AudioTag;

    QString VideoCodec;
    // A file of "option=value" lines, given by its path or by its name in the "LibAV" folder;
    // "libx264-default" stands for the encoder's own defaults.
    QString VideoPreset;
    bool DisableVideo = false;
    // "25", "29.97", "29,97" or "30000/1001".
    QString FrameRate;
    // "640x480".
    QString FrameSize;
    // The shape of the whole picture, as "16:9"; not set means square pixels.
    QString FrameAspectRatio;
    int GroupPictureSize = -1;
    int VideoBitrate = -1;
    int VideoMaxRate = -1;
    int VideoMinRate = -1;
    int VideoBitRateTolerance = -1;
    // Bits.
    int VideoBufSize = -1;
    int VideoSyncMethod = -1;  // carried
    QString VideoTag;
    QString VideoFilters;  // carried
    QString VideoLanguage;

    QString SubtitleCodec;         // carried
    QString SubtitlePreset;        // carried
    bool DisableSubtitle = false;  // carried
    QString SubtitleLanguage;      // carried

    bool InputSync = false;      // carried
    bool CopyTimestamp = false;  // carried
    // Microseconds: where in the sound the output begins, and how long it lasts at most.
    qint64 TimeStart = -1;
    qint64 TimeLength = -1;

    // ttDVD, like the container "dvd", makes the stream legal DVD-Video; the other targets are carried.
    TTargetType TargetType = TTargetType::ttIgnore;
    TNormType NormType = TNormType::ntAuto;
    TNormType NormDefault = TNormType::ntPAL;

    bool VideoInputHook = false;   // carried
    bool VideoOutputHook = false;  // carried
    int VideoHookBitsPixel = -1;   // carried
    // The task's sound inputs follow one another; otherwise only the first is heard.
    bool Join = false;
    // Lines of "option=value" for the encoders and the container.
    QString ExtOptions;
    int Tag = 0;      // carried
    qint64 Data = 0;  // carried

    bool operator==(const TOutputOptions&) const = default;
};

// For ExtOptions. Saves a third of an MP3's encoding time by leaving out the noise shaping, which a work file
// of the highest bit rate does not need.
inline const QString kQuickMp3Option = QStringLiteral("compression_level=7");

}  // namespace vidomir
