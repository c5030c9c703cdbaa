#include "dvd/ui/dvd_path_page.h"

#include "common/messages.h"
#include "common/paths.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/save_dialog.h"
#include "dvd/authoring/dvd_builder.h"
#include "graphics/storage/file_utils.h"
#include "ui_dvd_path_page.h"

namespace vidomir {
namespace {

constexpr std::chrono::milliseconds kDiscCheckInterval{2000};

void SelectStored(QComboBox& box, qint64 index) {
    box.setCurrentIndex(static_cast<int>(std::min<qint64>(std::max<qint64>(index, 0), box.count() - 1)));
}

void Enable(bool enabled, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// Empty when the disc can be burnt.
QString DriveObstacle(const TDVDBurner& burner) {
    if (burner.GetDevices().isEmpty())
        return messages::kNoDrive;
    if (!burner.IsBurnDevice())
        return messages::kDriveCannotWrite;
    if (!burner.IsDvdDisc())
        return messages::kNoDisc;
    return burner.IsDvdWritable() ? QString() : messages::kDiscIsUsed;
}

}  // namespace

TDvdPathPage::TDvdPathPage(TDVDBuilder& builder, TDriveLister listDrives, QWidget* parent)
    : QWidget(parent), FBuilder(builder), FUi(std::make_unique<Ui::DvdPathPage>()) {
    FUi->setupUi(this);
    LoadSettings();
    SettingsPanelToDVD();
    connect(&builder.Burner(), &TDVDBurner::DevicesFound, this, &TDvdPathPage::ShowDevices);
    builder.Burner().FindDevices(std::move(listDrives));

    connect(FUi->ComboBoxDisc, &QComboBox::currentIndexChanged, this, &TDvdPathPage::SelectDrive);
    connect(FUi->CheckBoxBurn, &QCheckBox::toggled, this, [this](bool on) { on ? SelectDrive() : ShowSpeeds(); });
    for (QCheckBox* box : {FUi->CheckBoxFolders, FUi->CheckBoxSaveISO})
        connect(box, &QCheckBox::toggled, this, &TDvdPathPage::SettingsPanelToDVD);
    connect(FUi->ComboBoxSpeed, &QComboBox::currentIndexChanged, this, &TDvdPathPage::SettingsPanelToDVD);
    connect(FUi->EditISOFileName, &QLineEdit::textChanged, this, &TDvdPathPage::SettingsPanelToDVD);
    connect(FUi->ButtonISO, &QPushButton::clicked, this, &TDvdPathPage::ButtonISOClick);
    connect(FUi->ButtonSelectFolder, &QPushButton::clicked, this, &TDvdPathPage::ButtonSelectFolderClick);

    connect(&builder.Burner(), &TDVDBurner::DeviceChecked, this, &TDvdPathPage::DeviceChecked);
    connect(&TimerCheckDVDDisc, &QTimer::timeout, this, &TDvdPathPage::TimerCheckDVDDiscTimer);
    TimerCheckDVDDisc.start(kDiscCheckInterval);
}

TDvdPathPage::~TDvdPathPage() = default;

void TDvdPathPage::LoadSettings() {
    const TSettingsKey key = OpenSettingsKey();
    FUi->CheckBoxBurn->setChecked(key.ReadBoolean("DD_BURN", true));
    FUi->CheckBoxFolders->setChecked(key.ReadBoolean("DD_FOLDERS"));
    FUi->CheckBoxSaveISO->setChecked(key.ReadBoolean("DD_ISO"));
    FStoredDrive = key.ReadString("DD_BURN_STR");
    FUi->EditFolderName->setText(key.ReadString("DD_FOLDERS_STR", MyVideosPath()));
    FUi->EditISOFileName->setText(key.ReadString("DD_ISO_STR", UniqueFileName(MyVideosPath(), "DVD Video", ".iso")));
    SelectStored(*FUi->ComboBoxDVDType, key.ReadInteger("DD_TYPE") == 1);
    SelectStored(*FUi->ComboBoxAspectRatio, key.ReadInteger("DD_RATIO"));
    SelectStored(*FUi->ComboBoxDVDQuality, key.ReadInteger("DD_QUALITY", kDefaultDvdQuality));
}

void TDvdPathPage::SaveSettings() const {
    const TSettingsKey key = OpenSettingsKey();
    key.Write("DD_BURN", Burn());
    key.Write("DD_FOLDERS", KeepFolders());
    key.Write("DD_ISO", SaveIso());
    key.Write("DD_BURN_STR", FBuilder.Burner().Finding() ? FStoredDrive : FUi->ComboBoxDisc->currentText());
    key.Write("DD_FOLDERS_STR", FolderName());
    key.Write("DD_ISO_STR", IsoFileName());
    key.Write("DD_TYPE", FUi->ComboBoxDVDType->currentIndex());
    key.Write("DD_RATIO", FUi->ComboBoxAspectRatio->currentIndex());
    key.Write("DD_QUALITY", Quality());
}

bool TDvdPathPage::Burn() const {
    return FUi->CheckBoxBurn->isChecked();
}

bool TDvdPathPage::KeepFolders() const {
    return FUi->CheckBoxFolders->isChecked();
}

bool TDvdPathPage::SaveIso() const {
    return FUi->CheckBoxSaveISO->isChecked();
}

QString TDvdPathPage::FolderName() const {
    return FUi->EditFolderName->text();
}

QString TDvdPathPage::IsoFileName() const {
    return FUi->EditISOFileName->text();
}

TDvdFrame TDvdPathPage::Frame() const {
    return {.Ntsc = FUi->ComboBoxDVDType->currentIndex() == 1, .Narrow = FUi->ComboBoxAspectRatio->currentIndex() == 1};
}

int TDvdPathPage::Quality() const {
    return FUi->ComboBoxDVDQuality->currentIndex();
}

void TDvdPathPage::CheckOutputs() {
    if (!Burn()) {
        emit OutputsChecked(ConfirmOutputs());
        return;
    }
    FCheckingOutputs = true;
    // Otherwise the drive is asked about once it is listed.
    if (!FBuilder.Burner().Finding())
        FBuilder.Burner().CheckDevice();
}

bool TDvdPathPage::ConfirmOutputs() {
    if (Burn()) {
        if (const QString obstacle = DriveObstacle(FBuilder.Burner()); !obstacle.isEmpty()) {
            AppMessageBox(obstacle, QMessageBox::Information);
            return false;
        }
    }
    if (const QString refusal = SaveIso() && RefuseOutput ? RefuseOutput(IsoFileName()) : QString();
        !refusal.isEmpty()) {
        AppMessageBox(refusal, QMessageBox::Warning);
        return false;
    }
    return !SaveIso() || !FileExists(IsoFileName()) ||
           AppMessageBox(messages::kReplaceIsoQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
}

void TDvdPathPage::SettingsPanelToDVD() {
    FBuilder.SetBurn(Burn());
    FBuilder.SetBuildISO(SaveIso());
    FBuilder.SetISOFileName(IsoFileName());
    FBuilder.Burner().SetWriteSpeed(FUi->ComboBoxSpeed->currentData().toInt());
    UpdateComponents();
    emit Changed();
}

void TDvdPathPage::UpdateComponents() {
    Enable(Burn(), {FUi->ComboBoxDisc});
    Enable(Burn() && FBuilder.Burner().ReadyToBurn(), {FUi->LabelSpeed, FUi->ComboBoxSpeed});
    Enable(KeepFolders(), {FUi->EditFolderName, FUi->ButtonSelectFolder});
    Enable(SaveIso(), {FUi->EditISOFileName, FUi->ButtonISO});
    Enable(AnyOutput(), {FUi->LabelDVDType, FUi->ComboBoxDVDType, FUi->LabelAspectRatio, FUi->ComboBoxAspectRatio,
                         FUi->LabelDVDQuality, FUi->ComboBoxDVDQuality});
}

void TDvdPathPage::ShowDevices() {
    {
        const QSignalBlocker quiet(FUi->ComboBoxDisc);
        FUi->ComboBoxDisc->addItems(FBuilder.Burner().GetDevices());
        SelectStored(*FUi->ComboBoxDisc, FUi->ComboBoxDisc->findText(FStoredDrive));
    }
    // There is nothing to burn with; a user who ticks it all the same is told so.
    if (FUi->ComboBoxDisc->count() == 0)
        FUi->CheckBoxBurn->setChecked(false);
    SelectDrive();
}

void TDvdPathPage::SelectDrive() {
    FSelecting = true;
    FBuilder.Burner().SelectDevice(FUi->ComboBoxDisc->currentIndex());
    ShowSpeeds();
}

void TDvdPathPage::DeviceChecked() {
    // The builder asks as well while it waits for a disc.
    if ((std::exchange(FSelecting, false) || isVisible()) && FBuilder.Burner().DeviceState() != FShownState)
        ShowSpeeds();
    // A wizard that was closed meanwhile asks nothing more.
    if (std::exchange(FCheckingOutputs, false))
        emit OutputsChecked(isVisible() && ConfirmOutputs());
}

// The chosen speed stays chosen for as long as the disc offers it.
void TDvdPathPage::ShowSpeeds() {
    FShownState = FBuilder.Burner().DeviceState();
    QComboBox& box = *FUi->ComboBoxSpeed;
    const QVariant chosen = box.currentData();
    box.clear();
    if (Burn() && FBuilder.Burner().ReadyToBurn()) {
        for (const TWriteSpeed& speed : GetSpeeds(FShownState))
            box.addItem(speed.Text, speed.KilobytesPerSecond);
        box.setCurrentIndex(std::max(0, box.findData(chosen)));
    }
    SettingsPanelToDVD();
}

void TDvdPathPage::TimerCheckDVDDiscTimer() {
    if (isVisible() && Burn() && !FBuilder.Burner().Finding())
        FBuilder.Burner().CheckDevice();
}

void TDvdPathPage::ButtonISOClick() {
    const TDialogHolder<TSaveDialog> dialog(this, QString(), IsoFileName(), "Файлы образов (*.iso)");
    dialog->setObjectName("SaveDialogISO");
    dialog->setDefaultSuffix("iso");
    // That question is asked when the build starts.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog->exec() == QDialog::Accepted)
        FUi->EditISOFileName->setText(dialog->FileName());
}

void TDvdPathPage::ButtonSelectFolderClick() {
    if (const QString folder = BrowseForFolderPath(); FolderExists(folder))
        FUi->EditFolderName->setText(folder);
}

}  // namespace vidomir
