#include "export/audio/music_collection.h"

#include "common/paths.h"
#include "platform/system/rounding.h"

namespace vidomir {

QString MusicCollectionFolder() {
    return ProgramPath() + "AudioCollection/";
}

std::vector<TCollectionTrack> ListMusicCollection(const QString& folder) {
    // Each file is named as the collection shows it, so that the music list shows the same name.
    static const char* const kCaptions[] = {
        "Спокойная", "Умиротворяющая", "Романтическая", "Торжественная", "В стиле кантри", "Мелодичная", "Праздничная",
    };
    std::vector<TCollectionTrack> tracks;
    for (const char* caption : kCaptions) {
        const QString name = QString::fromUtf8(caption);
        if (const QString file = folder + name + ".mp3"; FileExists(file))
            tracks.push_back({file, name});
    }
    return tracks;
}

qint64 RepeatsToEnd(const TProjectState& project, qint64 trackLengthMs) {
    const qint64 trackSec = Round<qint64>(static_cast<double>(trackLengthMs) / 1000);
    const qint64 roomSec = project.TotalLengthSec() - project.MusicLengthSec();
    const qint64 repeats = trackSec > 0 ? roomSec / trackSec : 0;
    return std::max<qint64>(repeats, project.AudioList.empty() ? 1 : 0);
}

}  // namespace vidomir
