#include "export/audio/music_collection.h"

#include "common/paths.h"
#include "platform/system/rounding.h"

namespace vidomir {

QString MusicCollectionFolder() {
    return ProgramPath() + "AudioCollection/";
}

std::vector<TCollectionTrack> ListMusicCollection(const QString& folder) {
    std::vector<TCollectionTrack> tracks = {
        {folder + "Calm.mp3", "Спокойная"},         {folder + "Soothing.mp3", "Умиротворяющая"},
        {folder + "Romantic.mp3", "Романтическая"}, {folder + "Triumphant.mp3", "Торжественная"},
        {folder + "Country.mp3", "В стиле кантри"}, {folder + "Melodic.mp3", "Мелодичная"},
        {folder + "Holiday.mp3", "Праздничная"},
    };
    std::erase_if(tracks, [](const TCollectionTrack& track) { return !FileExists(track.FileName); });
    return tracks;
}

qint64 RepeatsToEnd(const TProjectState& project, qint64 trackLengthMs) {
    const qint64 trackSec = Round<qint64>(static_cast<double>(trackLengthMs) / 1000);
    const qint64 roomSec = project.TotalLengthSec() - project.MusicLengthSec();
    const qint64 repeats = trackSec > 0 ? roomSec / trackSec : 0;
    return std::max<qint64>(repeats, project.AudioList.empty() ? 1 : 0);
}

}  // namespace vidomir
