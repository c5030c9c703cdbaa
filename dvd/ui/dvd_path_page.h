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
    // Loads the stored settings, and from then on keeps the builder's in step with the controls.
    TDvdPathPage(TDVDBuilder& builder, std::vector<TDiscDrive> drives, QWidget* parent = nullptr);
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

    // Looks at the disc and at the ISO file. False when the user was told of an obstacle or has declined.
    bool ConfirmOutputs();

signals:
    void Changed();

private:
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
    QTimer TimerCheckDVDDisc;
};

}  // namespace vidomir
