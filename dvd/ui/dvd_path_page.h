// The DVD wizard's page of outputs and video settings, with its drive panel.
#pragma once

#include <QTimer>
#include <QWidget>

#include "dvd/authoring/dvd_preset.h"
#include "platform/disc/drives.h"

namespace Ui {
class DvdPathPage;
}

namespace vidomir {

class TDVDBuilder;

class TDvdPathPage : public QWidget {
    Q_OBJECT

public:
    // Loads the stored settings, and from then on keeps the builder's in step with the controls. The drives are
    // listed once the lister has found them.
    TDvdPathPage(TDVDBuilder& builder, TDriveLister listDrives, QWidget* parent = nullptr);
    ~TDvdPathPage() override;

    void SaveSettings() const;

    bool Burn() const;
    bool KeepFolders() const;
    bool SaveIso() const;
    bool AnyOutput() const { return Burn() || KeepFolders() || SaveIso(); }
    QString FolderName() const;
    QString IsoFileName() const;
    TDvdFrame Frame() const;
    int Quality() const;

    // Looks at the disc anew, and at the ISO file; OutputsChecked follows, false when the user was told of an
    // obstacle or has declined.
    void CheckOutputs();
    // Why an ISO file of that name may not be written, as when it is one of the project's own files; empty when
    // it may.
    std::function<QString(const QString& fileName)> RefuseOutput;

signals:
    void Changed();
    void OutputsChecked(bool ready);

private:
    void ShowDevices();
    void DeviceChecked();
    bool ConfirmOutputs();
    void LoadSettings();
    void SettingsPanelToDVD();
    void UpdateComponents();
    void SelectDrive();
    void ShowSpeeds();
    void TimerCheckDVDDiscTimer();
    void ButtonISOClick();
    void ButtonSelectFolderClick();

    TDVDBuilder& FBuilder;
    std::unique_ptr<Ui::DvdPathPage> FUi;
    // What the speed list was filled for.
    TDriveState FShownState;
    // The drive of the last time, until the drives have been found.
    QString FStoredDrive;
    // The answer for the drive that the user chose is awaited.
    bool FSelecting = false;
    bool FCheckingOutputs = false;
    QTimer TimerCheckDVDDisc;
};

}  // namespace vidomir
