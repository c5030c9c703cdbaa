// Turns an export's playlists into one sound file of exactly the export's length.
#pragma once

#include <functional>
#include <stop_token>

#include "common/job.h"
#include "common/work_files.h"
#include "export/audio/track_list.h"
#include "platform/media/encode_options.h"

namespace vidomir {

// Renders the playlists side by side, each into a "MergeAudio" file, and mixes those into "FinalMerge".
class TBassPlaylistsConverter {
public:
    // The mixed file stays among the work files; the renders are deleted however the mix-down ends.
    explicit TBassPlaylistsConverter(TWorkFiles& workFiles) : FWorkFiles(workFiles) {}

    // The body of a job: it blocks, and throws with a text for the user when a stage fails. The files go into
    // the folder of `outFileName`. Of the options, only the audio codec, channels, sample rate and bit rate
    // and the video codec are read. Without any clip it is done at once and makes no file.
    TJobEnd StartConvert(const QString& outFileName, const TAllBassPlaylists& allTrackList,
                         const TOutputOptions& options, qint64 totalDurationMs, std::stop_token stop = {});

    // The mixed file; empty unless there is one.
    const QString& OutputFile() const { return FOutputFile; }

    // Both may be left empty. They come on worker threads, one call at a time.
    // Rises to 50 with the renders and to 100 with the mix.
    std::function<void(int percent)> OnProgress;
    std::function<void(const QString& line)> OnLog;

private:
    TWorkFiles& FWorkFiles;
    QString FOutputFile;
};

// The extension, with its dot, of a sound file in that codec; empty for an unknown one.
QString AudioCodecExtension(const QString& audioCodec);

}  // namespace vidomir
