// The titles of a DVD-Video folder, as its IFO files describe them.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vidomir {

struct TDVDTitleDescription {
    double DurationSeconds = 0;
    int AudioTrackCount = 0;
    // The track's stream number in the video files: 0x80 and up for AC3, 0xC0 and up for MPEG audio.
    int FirstAudioId = 0;
    int ChapterCount = 0;
};

// One entry for each title that the DVD lists, empty where its description is damaged. No entries when the
// folder holds no DVD. The folder is the DVD's root or its VIDEO_TS.
std::vector<std::optional<TDVDTitleDescription>> EnumDVDTitles(const QString& folder);

}  // namespace vidomir
