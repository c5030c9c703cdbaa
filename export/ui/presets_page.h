// The page on which a format, a phone or a site is picked from the presets database.
#pragma once

#include <QTimer>
#include <QWidget>

#include "export/presets/preset_choice.h"

namespace Ui {
class PresetsPage;
}

namespace vidomir {

class TFramePagePresets : public QWidget {
    Q_OBJECT

public:
    // Loads the database and the last choices; the destructor stores the choices again.
    explicit TFramePagePresets(QWidget* parent = nullptr);
    ~TFramePagePresets() override;

    const TPresetChoice& Choice() const { return FChoice; }
    int Category() const { return FCategory; }
    const TDevicePresets& ChosenDevice() const { return FChoice.LastPresets(FCategory); }

    void SelectCategory(int categoryIndex);
    // Shows the group of the category's last choice and scrolls to its cell.
    void SelectLastPresets();

signals:
    void OnDblClickDevice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindControls();
    void FillGroups();
    // Index 0 is the search results.
    void SelectGroup(int index);
    void HighlightGroup(int index);
    TDevicePtr DeviceAt(int index) const;
    void SelectDevice(int index);
    void DecorateDevices();
    // Empty while the field holds nothing to look for.
    QString SearchText() const;

    void GroupsListMouseMove(QPoint position);
    void UpdateDevicesTimerTimer();
    void DevicesListMouseMove(int cell);
    void DevicesListMouseEnter();
    void DevicesListDblClick(int cell);
    void FindEditChange();

    std::unique_ptr<Ui::PresetsPage> FUi;
    TPresetChoice FChoice;
    int FCategory = kFormatsSection;
    int FSelectGroupIndex = -1;
    // Lets the grid follow the group on which the mouse has come to rest.
    QTimer FUpdateDevicesTimer;
    // While the list's selection is moved without showing that group.
    bool FHighlighting = false;
};

}  // namespace vidomir
