// Clips of sound files and lists of them, as plain values. Times are milliseconds.
#pragma once

#include <QString>
#include <vector>

namespace vidomir {

struct TBassTrack {
    QString FileName;
    // The window of the file that is played.
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;
    // 0 is no fade.
    int FaderIn = 0;
    int FaderOut = 0;
    // Percent.
    int VolumeTrack = 100;
    // Silence on the list's timeline before this clip.
    qint64 BeforeSilent = 0;

    void Clear() { *this = {}; }
    qint64 GetDuration() const { return CutEnd - CutBegin; }
    // Its file is missing, or it is too short to be heard.
    bool IsEmpty() const;

    bool operator==(const TBassTrack&) const = default;
};

// Clips that follow one another, each after its own silence.
class TTrackList {
public:
    // Returns the clip's index.
    int Add(TBassTrack track);
    // An index outside the list does nothing.
    void Delete(int index);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }

    // Null outside the list; valid until the list changes.
    TBassTrack* GetTrack(int index);
    const TBassTrack* GetTrack(int index) const;
    auto begin() { return FList.begin(); }
    auto end() { return FList.end(); }
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

    // Where the clip's sound starts on the list's timeline.
    qint64 TrackTime(int index) const;
    // Without the silences.
    qint64 TotalDuration() const;
    bool FoundFaders() const;

private:
    std::vector<TBassTrack> FList;
};

// Lists that sound together: what an export mixes.
struct TAllBassPlaylists {
    std::vector<TTrackList> List;

    // Returns the list's index.
    int Add(TTrackList tracks);
    // An index outside the lists does nothing.
    void Delete(int index);
    void Clear() { List.clear(); }
    int GetCountTracks() const;
};

}  // namespace vidomir
