#include "export/audio/track_list.h"

#include <algorithm>

#include "platform/system/files.h"

namespace vidomir {

bool TBassTrack::IsEmpty() const {
    constexpr qint64 kShortestMs = 4;
    return GetDuration() < kShortestMs || !FileExists(FileName);
}

int TTrackList::Add(TBassTrack track) {
    FList.push_back(std::move(track));
    return Count() - 1;
}

void TTrackList::Delete(int index) {
    if (GetTrack(index))
        FList.erase(FList.begin() + index);
}

TBassTrack* TTrackList::GetTrack(int index) {
    return index >= 0 && index < Count() ? &FList[index] : nullptr;
}

const TBassTrack* TTrackList::GetTrack(int index) const {
    return index >= 0 && index < Count() ? &FList[index] : nullptr;
}

qint64 TTrackList::TrackTime(int index) const {
    qint64 time = FList.at(index).BeforeSilent;
    for (int i = 0; i < index; ++i)
        time += FList[i].BeforeSilent + FList[i].GetDuration();
    return time;
}

qint64 TTrackList::TotalDuration() const {
    qint64 total = 0;
    for (const TBassTrack& track : FList)
        total += track.GetDuration();
    return total;
}

bool TTrackList::FoundFaders() const {
    return std::ranges::any_of(FList, [](const TBassTrack& track) { return track.FaderIn > 0 || track.FaderOut > 0; });
}

int TAllBassPlaylists::Add(TTrackList tracks) {
    List.push_back(std::move(tracks));
    return static_cast<int>(List.size()) - 1;
}

void TAllBassPlaylists::Delete(int index) {
    if (index >= 0 && index < std::ssize(List))
        List.erase(List.begin() + index);
}

int TAllBassPlaylists::GetCountTracks() const {
    int count = 0;
    for (const TTrackList& tracks : List)
        count += tracks.Count();
    return count;
}

}  // namespace vidomir
