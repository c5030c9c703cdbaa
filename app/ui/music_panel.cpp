#include "app/ui/music_panel.h"

#include <QFileDialog>
#include <QMenu>
#include <QScreen>

#include "common/messages.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "common/ui/skin.h"
#include "export/ui/collection_audio_form.h"
#include "export/ui/cut_music_form.h"
#include "export/ui/micro_record_form.h"
#include "ui_music_panel.h"

namespace vidomir {
namespace {

QString AudioFilter() {
    // Some desktops' dialogs mind the case.
    const QString masks =
        "*.AAC *.AC3 *.APE *.DTS *.FLAC *.M4A *.MKA *.MP2 *.MP3 *.MPA *.MPC *.OFR *.OGG *.RA *.TTA *.WAV *.WMA";
    return QString("Audio File (%1 %2)").arg(masks.toLower(), masks);
}

}  // namespace

TMusicPanel::TMusicPanel(TWorkspace& workspace, QWidget* parent)
    : QWidget(parent),
      FUi(std::make_unique<Ui::PanelMusicMicro>()),
      FWorkspace(workspace),
      FFormCutMusic(std::make_unique<TFormCutMusic>(this)) {
    FUi->setupUi(this);
    FBassPlayer1.Init();
    BindMusic();
    BindVoice();
    BindVolumes();
    connect(&workspace, &TWorkspace::ProjectReplaced, this, &TMusicPanel::ShowProject);
    ShowProject();
}

TMusicPanel::~TMusicPanel() = default;

bool TMusicPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        ButtonAdd1Click(*FUi->ButtonAdd2);
    return false;
}

void TMusicPanel::BindMusic() {
    FPopupMusicAdd = new QMenu(this);
    FPopupMusicAdd->setObjectName("PopupMusicAdd");
    FPopupMusicAdd->addAction(Icon("folder"), "Выбрать файл", this, &TMusicPanel::MenuItemMusicAddFileClick)
        ->setObjectName("MenuItemMusicAddFile");
    FPopupMusicAdd
        ->addAction(Icon("music"), "Добавить из коллекции", this, &TMusicPanel::MenuItemMusicAddCollectionClick)
        ->setObjectName("MenuItemMusicAddCollection");

    FUi->PanelInfo->installEventFilter(this);
    for (QPushButton* button : {FUi->ButtonAdd1, FUi->ButtonAdd2})
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonAdd1Click(*button); });
    connect(FUi->ButtonDel, &QPushButton::clicked, this, &TMusicPanel::ButtonDelClick);
    connect(FUi->ButtonClear, &QToolButton::clicked, this, &TMusicPanel::ButtonClearClick);
    connect(FUi->ButtonGoTop, &QToolButton::clicked, this, [this] { ButtonGoTopClick(-1); });
    connect(FUi->ButtonGoBottom, &QToolButton::clicked, this, [this] { ButtonGoTopClick(+1); });

    FUi->ListBoxAudio->SetTrimmable(true);
    connect(FUi->ListBoxAudio, &TSoundList::currentRowChanged, this, &TMusicPanel::EnableMusicButtons);
    connect(FUi->ListBoxAudio, &TSoundList::TrimRequested, this, &TMusicPanel::ListBoxAudioClick);
    FFormCutMusic->SetBassPlayer(&FBassPlayer1);
    connect(FFormCutMusic.get(), &TFormCutMusic::OnChangeCut, this,
            [this] { FWorkspace.Editor().ApplyMusicTrim(std::exchange(FTrimmedRow, -1), FParamsBase); });
    connect(&FWorkspace.Editor(), &TProjectEditor::MusicChanged, this, &TMusicPanel::ShowMusic);
}

void TMusicPanel::BindVoice() {
    for (QPushButton* button : {FUi->ButtonAddMicro, FUi->ButtonAddMicro2})
        connect(button, &QPushButton::clicked, this, &TMusicPanel::ButtonAddMicroClick);
    connect(FUi->ButtonDelMicro, &QPushButton::clicked, &FWorkspace.Editor(), &TProjectEditor::DeleteVoice);
    connect(&FWorkspace.Editor(), &TProjectEditor::VoiceChanged, this, &TMusicPanel::ShowVoice);
}

void TMusicPanel::BindVolumes() {
    FVolumes = {{
        {TAudioType::AT_Music, FUi->TrackBarVolumeMusic, FUi->ButtonMuteMusic},
        {TAudioType::AT_Micro, FUi->TrackBarVolumeMicro, FUi->ButtonMuteMicro},
        {TAudioType::AT_Track, FUi->TrackBarVolumeTrack, FUi->ButtonMuteTrack},
    }};
    TProjectEditor* editor = &FWorkspace.Editor();
    for (const TVolumeControls& controls : FVolumes) {
        const TAudioType source = controls.Source;
        connect(controls.Bar, &QSlider::valueChanged, this,
                [=](int position) { editor->SetVolumeBar(source, position); });
        connect(controls.Mute, &TImageButton::clicked, this, [=] { editor->ToggleMute(source); });
    }
    connect(editor, &TProjectEditor::VolumesChanged, this, &TMusicPanel::ShowVolumes);
}

void TMusicPanel::ShowProject() {
    // A trim that is under way belongs to the project that has gone.
    FTrimmedRow = -1;
    FFormCutMusic->close();
    ShowMusic();
    ShowVoice();
    ShowVolumes();
}

void TMusicPanel::ShowMusic() {
    const auto& music = FWorkspace.Project().AudioList;
    FUi->ListBoxAudio->SetEntries(music);
    FUi->MusicPages->setCurrentWidget(music.empty() ? static_cast<QWidget*>(FUi->PanelInfo) : FUi->ListBoxAudio);
    EnableMusicButtons();
}

void TMusicPanel::EnableMusicButtons() {
    const int count = FUi->ListBoxAudio->count();
    const int row = FUi->ListBoxAudio->currentRow();
    FUi->ButtonDel->setEnabled(count > 0);
    FUi->ButtonClear->setEnabled(count > 0);
    FUi->ButtonGoTop->setEnabled(row > 0);
    FUi->ButtonGoBottom->setEnabled(row >= 0 && row < count - 1);
}

void TMusicPanel::ShowVoice() {
    std::vector<TSoundParams> takes;
    if (const TBassTrack* take = FWorkspace.VidomirPlayList().PlayListMicro().GetTrack(0))
        takes.push_back({take->FileName, take->CutEnd, take->CutBegin, take->CutEnd});
    FUi->ListBoxMicro->SetEntries(takes);
    FUi->MicroPages->setCurrentWidget(takes.empty() ? static_cast<QWidget*>(FUi->PanelInfoMicro) : FUi->ListBoxMicro);
    FUi->ButtonDelMicro->setEnabled(!takes.empty());
}

void TMusicPanel::ShowVolumes() {
    for (const TVolumeControls& controls : FVolumes) {
        const TVolume& volume = VolumeOf(FWorkspace.Project(), controls.Source);
        const QSignalBlocker quiet(controls.Bar);
        controls.Bar->setValue(volume.BarPosition);
        controls.Mute->SetDown(volume.Mute);
    }
}

void TMusicPanel::ButtonAdd1Click(const QWidget& button) {
    FWorkspace.Playback().Pause();
    FPopupMusicAdd->popup(button.mapToGlobal(button.rect().bottomLeft()));
}

void TMusicPanel::MenuItemMusicAddFileClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    const QString fileName =
        OpenFileName(this, "Добавить аудио", {}, AudioFilter(), QFileDialog::HideNameFilterDetails);
    if (fileName.isEmpty())
        return;

    FBassPlayer1.ClearParams();
    FBassPlayer1.SetFileName(fileName);
    if (!FBassPlayer1.Open()) {
        AppMessageBox(messages::kMusicOpenError, QMessageBox::Critical);
        ButtonAdd1Click(*FUi->ButtonAdd1);
        return;
    }
    const qint64 lengthMs = FBassPlayer1.Length();
    FBassPlayer1.Close();
    AddMusic({{fileName, lengthMs, 0, lengthMs}});
}

void TMusicPanel::MenuItemMusicAddCollectionClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    const TDialogHolder<TFormCollectionAudio> collection(FBassPlayer1, FWorkspace.Project(), this);
    if (collection->exec() == QDialog::Accepted)
        AddMusic(collection->Chosen());
}

void TMusicPanel::AddMusic(const std::vector<TSoundParams>& entries) {
    FWorkspace.Editor().AddMusic(entries);
    FUi->ListBoxAudio->setCurrentRow(FUi->ListBoxAudio->count() - 1);
    FWorkspace.Playback().Seek(FWorkspace.Playback().Timeline().Min());
}

void TMusicPanel::ListBoxAudioClick(int row) {
    FWorkspace.Playback().Pause();
    FFormCutMusic->close();
    FBassPlayer1.ClearParams();
    FParamsBase = FWorkspace.Project().AudioList.at(row);
    if (!FFormCutMusic->LoadParams(FParamsBase)) {
        AppMessageBox(messages::kMusicOpenError, QMessageBox::Critical);
        return;
    }
    FTrimmedRow = row;

    // Above the line, since the list lies at the foot of the window.
    const TSoundList& list = *FUi->ListBoxAudio;
    const QPoint line = list.viewport()->mapToGlobal(list.visualItemRect(list.item(row)).topLeft());
    const QRect desktop = screen()->availableGeometry();
    FFormCutMusic->adjustSize();
    FFormCutMusic->move(std::max(desktop.left(), line.x()),
                        std::max(desktop.top(), line.y() - FFormCutMusic->height()));
    FFormCutMusic->show();
    FFormCutMusic->activateWindow();
}

void TMusicPanel::ButtonGoTopClick(int offset) {
    FWorkspace.Playback().Pause();
    const int row = FUi->ListBoxAudio->currentRow();
    if (FWorkspace.Editor().MoveMusic(row, row + offset))
        FUi->ListBoxAudio->setCurrentRow(row + offset);
}

void TMusicPanel::ButtonDelClick() {
    FWorkspace.Playback().Pause();
    FWorkspace.Editor().DeleteMusic(FUi->ListBoxAudio->currentRow());
}

void TMusicPanel::ButtonClearClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    if (!AskYesNo("Очистить весь список музыки?"))
        return;
    FWorkspace.Playback().Pause();
    FWorkspace.Editor().ClearMusic();
}

void TMusicPanel::ButtonAddMicroClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    FWorkspace.Playback().Pause();
    if (!TFormMicroRecord::FindMicro()) {
        AppMessageBox(messages::kMicrophoneUnavailable, QMessageBox::Information);
        return;
    }
    const TDialogHolder<TFormMicroRecord> recorder(FWorkspace.Project(), FWorkspace.VidomirPlayList(), this);
    if (recorder->exec() == TFormMicroRecord::kAddTake)
        FWorkspace.Editor().SetVoice(recorder->MicroFileName(), recorder->SleepMicro());
}

}  // namespace vidomir
