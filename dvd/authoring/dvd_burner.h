// Writes a DVD folder to a disc or to an ISO image, and knows the drives.
#pragma once

#include <QStringList>

#include "common/job.h"
#include "platform/disc/drives.h"

namespace vidomir {

struct TWriteSpeed {
    // "8x (11 080 КБ/сек.)"
    QString Text;
    int KilobytesPerSecond = 0;
};

// The fastest first.
std::vector<TWriteSpeed> GetSpeeds(const TDriveState& state);

class TDVDBurner : public QObject {
    Q_OBJECT

public:
    explicit TDVDBurner(QObject* parent = nullptr);

    // None is selected afterwards.
    void SetDevices(std::vector<TDiscDrive> drives);
    // Takes the drives that the lister finds on a worker; DevicesFound follows.
    void FindDevices(TDriveLister list);
    bool Finding() const { return FFinding; }
    QStringList GetDevices() const;
    // Asks the drive about its disc without waiting; DeviceChecked follows. An index outside the list selects none.
    void SelectDevice(int index);
    // Asks the selected drive again without waiting. DeviceChecked follows once the answer is newer than the call.
    void CheckDevice();
    // Where the disc of a drive is mounted, -1 standing for the selected one; empty when it is not.
    QString GetDeviceFolder(int index = -1) const;

    // These tell what the selected drive answered last.
    const TDriveState& DeviceState() const { return FState; }
    bool IsBurnDevice() const { return FState.CanBurn || IsDvdDisc(); }
    bool IsDvdDisc() const { return FState.Medium == TMedium::Dvd; }
    bool IsDvdWritable() const { return FState.Blank; }
    bool ReadyToBurn() const { return IsDvdDisc() && IsDvdWritable(); }

    // In kilobytes a second; 0 for the fastest.
    void SetWriteSpeed(int speed) { FWriteSpeed = speed; }

    // Both return at once and end with WriteDone. The image for the disc is made in the work folder.
    void Burn(const QString& folder, const QString& workFolder);
    // An existing file is replaced only by a complete image.
    void BuildISO(const QString& folder, const QString& fileName);
    // A disc that is already being written is finished first, since half a disc is a lost one.
    void Stop() { FWrite.Cancel(); }

signals:
    void DevicesFound();
    void DeviceChecked();
    void Progress(int percent);
    void WriteDone(const vidomir::TJobResult& result);

private:
    const TDiscDrive* Device(int index) const;

    std::vector<TDiscDrive> FDrives;
    int FSelectDevice = -1;
    TDriveState FState;
    int FWriteSpeed = 0;
    bool FFinding = false;
    // A check was asked for while one was running.
    bool FCheckAgain = false;
    TJob FFind;
    TJob FCheck;
    TJob FWrite;
};

}  // namespace vidomir
