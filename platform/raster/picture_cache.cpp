#include "platform/raster/picture_cache.h"

#include <QFile>
#include <list>
#include <mutex>
#include <optional>

#include <sys/stat.h>

#include "platform/raster/picture_file.h"

namespace vidomir {
namespace {

// Some dozens of pictures as a page shows them.
constexpr qint64 kBudgetBytes = 128 << 20;
constexpr int kMaxEntries = 512;

thread_local TDeferredPictures* Deferred = nullptr;

// A file that is written anew, or replaced by another under its name, is another picture.
struct TFileState {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};

    bool operator==(const TFileState& other) const {
        return Device == other.Device && Inode == other.Inode && Size == other.Size &&
               Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
    }
};

std::optional<TFileState> StateOf(const QString& fileName) {
    struct stat status {};
    if (stat(QFile::encodeName(fileName).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return TFileState{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// A picture at one wanted size, or, without one, the file's size.
struct TEntry {
    QString FileName;
    TFileState State;
    bool IsSize = false;
    QSize Wanted;
    QImage Picture;
};

class TCache {
public:
    std::optional<QImage> Find(const QString& fileName, const TFileState& state, QSize wanted) {
        const std::scoped_lock lock(FMutex);
        if (TEntry* entry = Lookup(fileName, state, false, wanted))
            return entry->Picture;
        return std::nullopt;
    }

    std::optional<QSize> FindSize(const QString& fileName, const TFileState& state) {
        const std::scoped_lock lock(FMutex);
        if (TEntry* entry = Lookup(fileName, state, true, {}))
            return entry->Wanted;
        return std::nullopt;
    }

    void Keep(TEntry entry) {
        const std::scoped_lock lock(FMutex);
        if (!Lookup(entry.FileName, entry.State, entry.IsSize, entry.Wanted))
            FEntries.push_front(std::move(entry));
        Trim();
    }

private:
    // Forgets what was read from an earlier state of the file, and makes the entry found the most recent one.
    TEntry* Lookup(const QString& fileName, const TFileState& state, bool isSize, QSize wanted) {
        std::erase_if(FEntries,
                      [&](const TEntry& entry) { return entry.FileName == fileName && !(entry.State == state); });
        const auto found = std::ranges::find_if(FEntries, [&](const TEntry& entry) {
            return entry.FileName == fileName && entry.IsSize == isSize && (isSize || entry.Wanted == wanted);
        });
        if (found == FEntries.end())
            return nullptr;
        FEntries.splice(FEntries.begin(), FEntries, found);
        return &FEntries.front();
    }

    void Trim() {
        qint64 bytes = 0;
        int count = 0;
        for (auto entry = FEntries.begin(); entry != FEntries.end(); ++entry) {
            bytes += entry->Picture.sizeInBytes();
            if ((bytes > kBudgetBytes || ++count > kMaxEntries) && entry != FEntries.begin()) {
                FEntries.erase(entry, FEntries.end());
                return;
            }
        }
    }

    std::mutex FMutex;
    std::list<TEntry> FEntries;
};

TCache& Cache() {
    static TCache cache;
    return cache;
}

}  // namespace

QImage CachedPicture(const QString& fileName, QSize wanted) {
    const std::optional<TFileState> state = StateOf(fileName);
    if (!state)
        return {};
    if (std::optional<QImage> known = Cache().Find(fileName, *state, wanted))
        return *known;
    if (Deferred) {
        Deferred->Note({fileName, wanted});
        return {};
    }
    // Decoded outside the lock: another file need not wait for this one.
    QImage picture = ReadPicture(fileName, wanted);
    Cache().Keep({.FileName = fileName, .State = *state, .Wanted = wanted, .Picture = picture});
    return picture;
}

QSize CachedPictureSize(const QString& fileName) {
    const std::optional<TFileState> state = StateOf(fileName);
    if (!state)
        return {};
    if (std::optional<QSize> known = Cache().FindSize(fileName, *state))
        return *known;
    const QSize size = ReadPictureSize(fileName);
    Cache().Keep({.FileName = fileName, .State = *state, .IsSize = true, .Wanted = size});
    return size;
}

TDeferredPictures::TDeferredPictures() : FOuter(std::exchange(Deferred, this)) {}

TDeferredPictures::~TDeferredPictures() {
    Deferred = FOuter;
}

void TDeferredPictures::Note(const TPictureRequest& request) {
    const auto same = [&](const TPictureRequest& other) {
        return other.FileName == request.FileName && other.Wanted == request.Wanted;
    };
    if (std::ranges::none_of(FRequests, same))
        FRequests.push_back(request);
}

void DecodePictures(const std::vector<TPictureRequest>& requests) {
    for (const TPictureRequest& request : requests)
        std::ignore = CachedPicture(request.FileName, request.Wanted);
}

}  // namespace vidomir
