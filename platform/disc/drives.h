// Optical drives: finding them, asking about their disc, and burning an image. Any thread may call these; they
// take turns, and each holds its drive only while it runs.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace vidomir {

struct TDiscDrive {
    QString Name;
    // A device file, or "stdio:FILE" for a pseudo-drive whose disc is that file.
    QString Address;
};

enum class TMedium { None, Cd, Dvd, BluRay };

struct TDriveState {
    bool CanBurn = false;
    TMedium Medium = TMedium::None;
    // Nothing is recorded on the disc, so an image can be written from its first block and destroys nothing.
    bool Blank = false;
    // What the drive offers for this disc, in kilobytes a second, the fastest first.
    std::vector<int> WriteSpeeds;

    bool operator==(const TDriveState&) const = default;
};

// Takes seconds with some drives.
std::vector<TDiscDrive> ListDiscDrives();
using TDriveLister = std::function<std::vector<TDiscDrive>()>;
// A drive that is gone or busy has the empty state.
TDriveState InspectDrive(const TDiscDrive& drive);
// Where the drive's disc is mounted, with a separator at the end; empty when it is not.
QString MountFolderOf(const TDiscDrive& drive);

struct TBurnOptions {
    // In kilobytes a second; 0 for the fastest.
    int WriteSpeed = 0;
    // Otherwise a disc that can take further sessions is left open for them.
    bool FinalizeDisc = false;
};

// Throws on failure. It cannot be cancelled: an interrupted burn ruins the disc.
void BurnImage(const TDiscDrive& drive, const QString& imageFile, const TBurnOptions& options,
               const std::function<void(int percent)>& onProgress);

}  // namespace vidomir
