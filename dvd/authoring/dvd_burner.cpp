#include "dvd/authoring/dvd_burner.h"

#include <QLocale>

#include "common/messages.h"
#include "common/paths.h"
#include "platform/disc/iso_image.h"
#include "platform/system/errors.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

const QString kVolumeId = QStringLiteral("DVD Video");
// What a write shows until there is something to measure.
constexpr int kStartPercent = 5;

// Kilobytes a second at "1x".
double SpeedUnit(TMedium medium) {
    switch (medium) {
        case TMedium::Dvd: return 1385.0;
        case TMedium::BluRay: return 4495.5;
        default: return 176.46;
    }
}

void RequireContent(const QString& folder) {
    if (ListSubfolders(folder).isEmpty() && ListFiles(folder).isEmpty())
        Fail(QString("В папке \"%1\" нет файлов для записи.").arg(folder));
}

}  // namespace

std::vector<TWriteSpeed> GetSpeeds(const TDriveState& state) {
    std::vector<TWriteSpeed> speeds;
    for (const int speed : state.WriteSpeeds) {
        const QString text = QString("%1x (%2 %3)")
                                 .arg(Round(speed / SpeedUnit(state.Medium)))
                                 .arg(QLocale(QLocale::Russian).toString(speed), messages::kKilobytesPerSecond);
        speeds.push_back({text, speed});
    }
    return speeds;
}

TDVDBurner::TDVDBurner(QObject* parent) : QObject(parent) {
    connect(&FFind, &TJob::Finished, this, [this] {
        FFinding = false;
        emit DevicesFound();
    });
    connect(&FCheck, &TJob::Finished, this, [this] {
        if (std::exchange(FCheckAgain, false))
            CheckDevice();
        else
            emit DeviceChecked();
    });
    connect(&FWrite, &TJob::Progress, this, [this](int percent) { emit Progress(std::max(percent, kStartPercent)); });
    connect(&FWrite, &TJob::Finished, this, &TDVDBurner::WriteDone);
}

void TDVDBurner::SetDevices(std::vector<TDiscDrive> drives) {
    FDrives = std::move(drives);
    FSelectDevice = -1;
    FState = {};
}

void TDVDBurner::FindDevices(TDriveLister list) {
    const bool started = FFind.Start([this, list = std::move(list)](std::stop_token) {
        FFind.Post([this, drives = list()]() mutable { SetDevices(std::move(drives)); });
        return TJobEnd::Done;
    });
    FFinding |= started;
}

QStringList TDVDBurner::GetDevices() const {
    QStringList names;
    for (const TDiscDrive& drive : FDrives)
        names += drive.Name;
    return names;
}

const TDiscDrive* TDVDBurner::Device(int index) const {
    return index >= 0 && index < std::ssize(FDrives) ? &FDrives[index] : nullptr;
}

void TDVDBurner::SelectDevice(int index) {
    FSelectDevice = Device(index) ? index : -1;
    FState = {};
    CheckDevice();
}

void TDVDBurner::CheckDevice() {
    const TDiscDrive* selected = Device(FSelectDevice);
    const std::optional<TDiscDrive> drive = selected ? std::optional(*selected) : std::nullopt;
    FCheckAgain = !FCheck.Start([this, drive, index = FSelectDevice](std::stop_token) {
        FCheck.Post([this, index, state = drive ? InspectDrive(*drive) : TDriveState()] {
            if (index == FSelectDevice)
                FState = state;
        });
        return TJobEnd::Done;
    });
}

QString TDVDBurner::GetDeviceFolder(int index) const {
    const TDiscDrive* drive = Device(index == -1 ? FSelectDevice : index);
    return drive ? MountFolderOf(*drive) : QString();
}

void TDVDBurner::Burn(const QString& folder, const QString& workFolder) {
    const TDiscDrive* selected = Device(FSelectDevice);
    const TDiscDrive drive = selected ? *selected : TDiscDrive();
    const TBurnOptions options{.WriteSpeed = FWriteSpeed, .FinalizeDisc = false};
    FWrite.Start([=, this](std::stop_token stop) {
        FWrite.ReportProgress(kStartPercent);
        RequireContent(folder);
        // A drive must be fed without a break, which a finished image ensures.
        const TPendingFile image(WithSeparator(workFolder) + "Disc.iso", TFileOwner::Program);
        WriteDvdImage(folder, image.Path(), kVolumeId, stop, [](int) {});
        if (stop.stop_requested())
            return TJobEnd::Cancelled;
        BurnImage(drive, image.Path(), options, [this](int percent) { FWrite.ReportProgress(percent); });
        return TJobEnd::Done;
    });
}

void TDVDBurner::BuildISO(const QString& folder, const QString& fileName) {
    FWrite.Start([=, this](std::stop_token stop) {
        FWrite.ReportProgress(kStartPercent);
        RequireContent(folder);
        CreatePathLevels(FolderOf(fileName));
        TPendingFile image(fileName);
        WriteDvdImage(folder, image.Path(), kVolumeId, stop, [this](int percent) { FWrite.ReportProgress(percent); });
        if (stop.stop_requested())
            return TJobEnd::Cancelled;
        image.Commit();
        return TJobEnd::Done;
    });
}

}  // namespace vidomir
