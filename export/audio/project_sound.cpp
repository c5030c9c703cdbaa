#include "export/audio/project_sound.h"

namespace vidomir {

void FillAudioModel(TVidomirPlayList& player, const TProjectState& project) {
    player.Stop();
    player.ClearPlayList();
    player.CutBegin = project.CutBegin;
    player.CutEnd = project.CutEnd;
    player.SleepMicro = project.SleepTimeMicro;
    player.SetSlideStart(project.FirstBMP.LengthSec());
    player.SetSlideEnd(project.SecondBMP.LengthSec());

    const std::pair<TAudioType, TVolume> volumes[] = {{TAudioType::AT_Micro, project.VolumeMicro},
                                                      {TAudioType::AT_Music, project.VolumeMusic},
                                                      {TAudioType::AT_Track, project.VolumeTrack}};
    for (const auto& [type, volume] : volumes) {
        player.SetVolume(type, volume.Percent());
        player.SetMute(type, volume.Mute);
    }

    player.AddAudio(project.AudioFileName, TAudioType::AT_Track);
    player.AddAudio(project.MicroFileName, TAudioType::AT_Micro);
    for (const TSoundParams& entry : project.AudioList)
        player.AddAudio(entry.FileName, TAudioType::AT_Music, entry.CutBegin, entry.CutEnd);

    player.InitAllTrackList();
    player.RefreshPlayList();
}

TAllBassPlaylists ExportPlaylists(const TProjectState& project) {
    TVidomirPlayList player;
    FillAudioModel(player, project);
    return player.AllTrackList();
}

}  // namespace vidomir
