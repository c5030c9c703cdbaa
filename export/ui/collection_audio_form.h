// Offers the shipped background music, plays it and says what to add to the project.
#pragma once

#include <QDialog>
#include <memory>

#include "export/audio/music_collection.h"

namespace Ui {
class FormCollectionAudio;
}

namespace vidomir {

class TBassPlayer;

// When exec() gives Accepted, the caller appends Chosen() to the music list.
class TFormCollectionAudio : public QDialog {
    Q_OBJECT

public:
    // The player is borrowed and must be initialised. The project tells how much music the video has room for.
    TFormCollectionAudio(TBassPlayer& bass, const TProjectState& project, QWidget* parent = nullptr,
                         const QString& folderAudio = MusicCollectionFolder());
    ~TFormCollectionAudio() override;

    // Uncut entries of one track. Repeating gives none when the project's music leaves no room for it.
    const std::vector<TSoundParams>& Chosen() const { return FChosen; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    bool OpenTrack(int row);
    bool IsListeningTo(int row) const;
    int PlayPictureAt(QPoint point) const;
    void ToggleListening(int row);
    void ShowListening();
    void AddSelected();

    std::unique_ptr<Ui::FormCollectionAudio> FUi;
    TBassPlayer& Bass;
    const TProjectState& FProject;
    const std::vector<TCollectionTrack> ArrayMusic;
    std::vector<TSoundParams> FChosen;
};

}  // namespace vidomir
