#include "platform/disc/drives.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStorageInfo>
#include <array>
#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <thread>

#include <libburn/libburn.h>

#include "platform/system/c_handle.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

using namespace burn;
using namespace std::chrono_literals;

constexpr int kBlockSize = 2048;
// Both ISO 9660 and UDF put their first volume descriptor here.
constexpr off_t kVolumeDescriptorBlock = 16;
constexpr int kPseudoDriveProfile = 0xFFFF;
// libburn has no notifications: the state of its workers has to be asked for.
constexpr auto kScanInterval = 10ms;
constexpr auto kProgressInterval = 200ms;
constexpr auto kWriterEndLimit = 10s;

// The library is global and not thread-safe, and only shutting it down lets go of every drive.
class TBurnLibrary {
public:
    TBurnLibrary() {
        if (!burn_initialize())
            Fail("Не удалось запустить библиотеку записи дисков.");
        burn_msgs_set_severities(QByteArray("DEBUG").data(), QByteArray("NEVER").data(), QByteArray("").data());
    }
    ~TBurnLibrary() { burn_finish(); }

    // Empties the library's queue of messages.
    void ReadMessages() {
        std::array<char, BURN_MSGS_MESSAGE_LEN> text{};
        std::array<char, 80> severity{};
        int code = 0;
        int systemError = 0;
        while (burn_msgs_obtain(QByteArray("ALL").data(), &code, text.data(), &systemError, severity.data()) == 1) {
            const QString message = QString::fromUtf8(text.data());
            FWriterEnded |= message.startsWith("Write thread on drive") && message.endsWith("ended");
            // The first complaint names the cause of those that follow.
            if (FComplaint.isEmpty() && QStringList{"SORRY", "FAILURE", "FATAL"}.contains(severity.data()))
                FComplaint = message + (systemError ? ": " + qt_error_string(systemError) : QString());
        }
    }

    void ForgetComplaints() {
        ReadMessages();
        FComplaint.clear();
    }

    [[noreturn]] void FailWithMessage(const QString& fallback) {
        ReadMessages();
        Fail(FComplaint.isEmpty() ? fallback : FComplaint);
    }

    // After a failure the drive is called idle half a second before the writing thread lets go of it, and
    // shutting down meanwhile would crash that thread. Its last message is the only sign of its end.
    void WaitForWriter() {
        const QDeadlineTimer limit(kWriterEndLimit);
        while (!FWriterEnded && !limit.hasExpired()) {
            ReadMessages();
            std::this_thread::sleep_for(kProgressInterval);
        }
    }

private:
    QString FComplaint;
    bool FWriterEnded = false;
    static inline std::mutex FMutex;
    std::scoped_lock<std::mutex> FTurn{FMutex};
};

using TDriveInfos = THandle<burn_drive_info, burn_drive_info_free>;

class TGrabbedDrive {
public:
    TGrabbedDrive(TBurnLibrary& library, const TDiscDrive& drive) {
        burn_drive_info* info = nullptr;
        // The tray is left as it is: the user may be about to put a disc on it.
        if (burn_drive_scan_and_grab(&info, drive.Address.toUtf8().data(), 0) != 1)
            library.FailWithMessage("Не удалось открыть привод " + drive.Name + ".");
        FInfo.reset(info);
    }
    ~TGrabbedDrive() { burn_drive_release(Drive(), 0); }

    burn_drive* Drive() const { return FInfo->drive; }

    TDriveState State() const {
        TDriveState state{.CanBurn = FInfo->write_dvdr || FInfo->write_dvdram || FInfo->write_cdr || FInfo->write_cdrw,
                          .Medium = Medium()};
        if (state.Medium != TMedium::None) {
            state.Blank = burn_disc_get_status(Drive()) == BURN_DISC_BLANK && !HoldsFileSystem();
            state.WriteSpeeds = WriteSpeeds();
        }
        return state;
    }

private:
    TMedium Medium() const {
        const burn_disc_status status = burn_disc_get_status(Drive());
        if (status == BURN_DISC_EMPTY || status == BURN_DISC_UNREADY)
            return TMedium::None;
        int profile = 0;
        std::array<char, 80> name{};
        burn_disc_get_profile(Drive(), &profile, name.data());
        // The ranges are those of the MMC standard's profile numbers.
        if (profile == kPseudoDriveProfile || (profile >= 0x10 && profile < 0x40))
            return TMedium::Dvd;
        if (profile >= 0x40)
            return TMedium::BluRay;
        return profile >= 0x08 ? TMedium::Cd : TMedium::None;
    }

    // Rewritable discs call themselves blank whatever they hold.
    bool HoldsFileSystem() const {
        constexpr int kQuietly = 2;
        std::array<char, kBlockSize> block{};
        off_t count = 0;
        if (burn_read_data(Drive(), kVolumeDescriptorBlock * kBlockSize, block.data(), kBlockSize, &count, kQuietly) !=
            1)
            return false;
        const std::string_view identifier(block.data() + 1, 5);
        return identifier == "CD001" || identifier == "BEA01";
    }

    std::vector<int> WriteSpeeds() const {
        burn_speed_descriptor* first = nullptr;
        burn_drive_get_speedlist(Drive(), &first);
        const THandle<burn_speed_descriptor, burn_drive_free_speedlist> list(first);
        std::set<int> speeds{burn_drive_get_write_speed(Drive())};
        for (const burn_speed_descriptor* entry = first; entry; entry = entry->next)
            speeds.insert(entry->write_speed);
        std::erase_if(speeds, [](int speed) { return speed <= 0; });
        return {speeds.rbegin(), speeds.rend()};
    }

    TDriveInfos FInfo;
};

// One session with one data track.
class TImageLayout {
public:
    TImageLayout(TBurnLibrary& library, const QString& imageFile)
        : FSource(burn_file_source_new(QFile::encodeName(imageFile).constData(), nullptr)) {
        burn_track_define_data(FTrack.get(), 0, 0, 1, BURN_MODE1);
        if (!FSource || burn_track_set_source(FTrack.get(), FSource.get()) != BURN_SOURCE_OK)
            library.FailWithMessage("Не удалось прочитать файл \"" + imageFile + "\".");
        burn_session_add_track(FSession.get(), FTrack.get(), BURN_POS_END);
        burn_disc_add_session(FDisc.get(), FSession.get(), BURN_POS_END);
    }

    burn_disc* Disc() const { return FDisc.get(); }

private:
    THandle<burn_source, burn_source_free> FSource;
    THandle<burn_track, burn_track_free> FTrack{burn_track_create()};
    THandle<burn_session, burn_session_free> FSession{burn_session_create()};
    THandle<burn_disc, burn_disc_free> FDisc{burn_disc_create()};
};

void ChooseWriteType(burn_write_opts* options, burn_disc* disc, bool finalize) {
    std::array<char, BURN_REASONS_LEN> reasons{};
    // Not every disc can be left open.
    for (const bool multiSession : {!finalize, false}) {
        burn_write_opts_set_multi(options, multiSession);
        if (burn_write_opts_auto_write_type(options, disc, reasons.data(), 0) != BURN_WRITE_NONE)
            return;
    }
    Fail(QString::fromUtf8(reasons.data()));
}

}  // namespace

std::vector<TDiscDrive> ListDiscDrives() {
    TBurnLibrary library;
    burn_drive_info* found = nullptr;
    unsigned count = 0;
    int outcome = 0;
    while ((outcome = burn_drive_scan(&found, &count)) == 0)
        std::this_thread::sleep_for(kScanInterval);
    if (outcome < 0)
        return {};

    const TDriveInfos infos(found);
    std::vector<TDiscDrive> drives;
    for (const burn_drive_info& info : std::span(found, count)) {
        std::array<char, BURN_DRIVE_ADR_LEN> address{};
        if (burn_drive_d_get_adr(info.drive, address.data()) > 0) {
            const QString name = QString("%1 %2 (%3)").arg(info.vendor, info.product, address.data());
            drives.push_back({name.simplified(), QString::fromUtf8(address.data())});
        }
    }
    return drives;
}

TDriveState InspectDrive(const TDiscDrive& drive) {
    try {
        TBurnLibrary library;
        return TGrabbedDrive(library, drive).State();
    } catch (const std::runtime_error&) {
        return {};
    }
}

QString MountFolderOf(const TDiscDrive& drive) {
    const QString device = QFileInfo(drive.Address).canonicalFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!device.isEmpty() && QFile::decodeName(volume.device()) == device)
            return WithSeparator(volume.rootPath());
    }
    return {};
}

void BurnImage(const TDiscDrive& drive, const QString& imageFile, const TBurnOptions& options,
               const std::function<void(int percent)>& onProgress) {
    TBurnLibrary library;
    const TGrabbedDrive grabbed(library, drive);
    // The disc may have been changed since it was last looked at.
    if (!grabbed.State().Blank)
        Fail("В приводе " + drive.Name + " нет чистого диска.");

    const TImageLayout layout(library, imageFile);
    const THandle<burn_write_opts, burn_write_opts_free> writeOptions(burn_write_opts_new(grabbed.Drive()));
    burn_write_opts_set_underrun_proof(writeOptions.get(), 1);
    ChooseWriteType(writeOptions.get(), layout.Disc(), options.FinalizeDisc);
    burn_drive_set_speed(grabbed.Drive(), 0, options.WriteSpeed);

    library.ForgetComplaints();
    burn_disc_write(writeOptions.get(), layout.Disc());
    burn_progress progress{};
    while (burn_drive_get_status(grabbed.Drive(), &progress) != BURN_DRIVE_IDLE) {
        if (progress.sectors > 0)
            onProgress(static_cast<int>(100LL * progress.sector / progress.sectors));
        std::this_thread::sleep_for(kProgressInterval);
    }
    library.WaitForWriter();
    if (!burn_drive_wrote_well(grabbed.Drive()))
        library.FailWithMessage("Диск не был записан.");
}

}  // namespace vidomir
