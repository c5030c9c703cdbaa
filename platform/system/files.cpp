#include "platform/system/files.h"

#include <QDir>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/descriptor.h"
#include "platform/system/errors.h"
#include "platform/system/file_checks.h"
#include "platform/system/leftovers.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

// A file that grows past the size limit of the process fails to be written, with EFBIG, as on a full disk;
// by default the system would end the process instead, and with it any unsaved work. Every program that
// writes files links this layer, so it holds from their start.
[[maybe_unused]] const bool kFileSizeLimitIsAnError = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;

[[noreturn]] void FailToWrite(const QString& fileName, const QString& reason) {
    Fail(QString("Не удалось записать файл \"%1\". %2").arg(fileName, reason));
}

[[noreturn]] void FailToWrite(const QString& fileName, int error) {
    FailToWrite(fileName, error == ENOENT ? QString("Папка не найдена.") : SystemErrorText(error));
}

TDescriptor Open(const QString& path, int flags) {
    return TDescriptor(open(Encoded(path).constData(), flags | O_CLOEXEC, 0666));
}

// The bytes of an open file of at most that size; nothing when it is larger or cannot be read.
std::optional<QByteArray> ReadAll(int file, qint64 size, qint64 maxSize) {
    if (size < 0 || size > maxSize)
        return std::nullopt;
    QByteArray content(size, Qt::Uninitialized);
    if (!ReadAt(file, content.data(), size, 0))
        return std::nullopt;
    // One that grew meanwhile is not read whole.
    char more = 0;
    if (ReadAt(file, &more, 1, size) || errno != 0)
        return std::nullopt;
    return content;
}

// The run of digits at the start of the text, without its leading zeros; the text loses it.
QStringView TakeNumber(QStringView& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    QStringView number = text.first(end);
    text = text.sliced(end);
    while (number.startsWith('0'))
        number = number.sliced(1);
    return number;
}

QStringList List(const QString& folder, QDir::Filter kind) {
    if (folder.isEmpty())
        return {};
    QStringList names = QDir(folder).entryList(kind | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

}  // namespace

QString WithSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

QString FolderOf(const QString& fileName) {
    return fileName.left(fileName.lastIndexOf('/') + 1);
}

QString NameOf(const QString& fileName) {
    return fileName.mid(fileName.lastIndexOf('/') + 1);
}

QString ExtensionOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > fileName.lastIndexOf('/') ? fileName.mid(dot) : QString();
}

QString FromStoredPath(QString path) {
    return path.replace('\\', '/');
}

std::optional<QString> PathInside(const QString& folder, const QString& storedName) {
    const QString name = QDir::cleanPath(FromStoredPath(storedName));
    const bool hasDrive = name.size() > 1 && name[1] == ':';
    if (name.isEmpty() || name == "." || name == ".." || name.startsWith("../") || name.startsWith('/') || hasDrive ||
        name.contains(QChar::Null))
        return std::nullopt;
    return WithSeparator(folder) + name;
}

bool FileExists(const QString& fileName) {
    return !fileName.contains(QChar::Null) && QFileInfo(fileName).isFile();
}

bool FolderExists(const QString& folder) {
    return !folder.contains(QChar::Null) && QFileInfo(folder).isDir();
}

bool NaturalLess(const QString& left, const QString& right) {
    QStringView a = left;
    QStringView b = right;
    while (!a.isEmpty() && !b.isEmpty()) {
        if (a.front().isDigit() && b.front().isDigit()) {
            const QStringView x = TakeNumber(a);
            const QStringView y = TakeNumber(b);
            if (x != y)
                return x.size() != y.size() ? x.size() < y.size() : x < y;
        } else if (a.front().toCaseFolded() != b.front().toCaseFolded()) {
            return a.front().toCaseFolded() < b.front().toCaseFolded();
        } else {
            a = a.sliced(1);
            b = b.sliced(1);
        }
    }
    return a.isEmpty() && b.isEmpty() ? left < right : a.isEmpty();
}

QStringList ListFiles(const QString& folder) {
    return List(folder, QDir::Files);
}

QStringList ListSubfolders(const QString& folder) {
    return List(folder, QDir::Dirs);
}

QString NumberedName(const QString& fileName, int number) {
    const QString extension = ExtensionOf(fileName);
    return fileName.chopped(extension.size()) + '_' + QString::number(number) + extension;
}

bool SameFile(const QString& one, const QString& other) {
    struct stat a {};
    struct stat b {};
    return stat(Encoded(one).constData(), &a) == 0 && stat(Encoded(other).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int CreateNewFile(const QString& fileName) {
    return CreateExclusive(fileName, O_WRONLY) ? 0 : errno;
}

bool IsOwnFile(const QString& fileName) {
    struct stat status {};
    return lstat(Encoded(fileName).constData(), &status) == 0 && IsOwn(status);
}

std::optional<QByteArray> ReadOwnFile(const QString& fileName, qint64 maxSize) {
    struct stat status {};
    const TDescriptor file = OpenOwn(fileName, status);
    return file ? ReadAll(file.Get(), status.st_size, maxSize) : std::nullopt;
}

bool CopyOwnFile(const QString& source, const QString& target, qint64 maxSize) {
    struct stat status {};
    const TDescriptor file = OpenOwn(source, status);
    const std::optional<QByteArray> content = file ? ReadAll(file.Get(), status.st_size, maxSize) : std::nullopt;
    if (!content)
        return false;
    try {
        TPendingFile copy(target, TFileOwner::Program);
        copy.SetMode(status.st_mode);
        copy.Write(*content);
        copy.Commit();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::optional<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    QFile file(fileName);
    if (!FileExists(fileName) || !file.open(QFile::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    QByteArray content = file.read(file.size());
    return file.error() == QFile::NoError ? std::optional(std::move(content)) : std::nullopt;
}

TPendingFile::TPendingFile(const QString& target, TFileOwner owner) {
    const QFileInfo info(target);
    if (NameOf(target).isEmpty() || info.isDir())
        FailToWrite(target, EISDIR);
    if (owner == TFileOwner::Program) {
        // Not even a link to a file of ours: the rename would put ours in the place of the link, not of its file.
        if (struct stat status{}; lstat(Encoded(target).constData(), &status) == 0 && !IsOwn(status))
            FailToWrite(target, "На его месте лежит ссылка или чужой файл.");
        FTarget = info.absoluteFilePath();
    } else {
        FTarget = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    }
    // A rename would get round the protection, or put a file in the place of a device. A read-only disk says so.
    struct stat existing {};
    const bool exists = stat(Encoded(FTarget).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        FailToWrite(target, EACCES);
    if (exists && access(Encoded(FTarget).constData(), W_OK) != 0)
        FailToWrite(target, errno);

    // One that is itself under construction, as when a writer's output is handed to another, is written in
    // place: the one that made it does the rest.
    if (IsHiddenFileName(NameOf(FTarget)))
        return;
    FLedger = std::make_unique<TWorkList>();
    FFile = std::make_unique<THiddenFile>(FolderOf(FTarget), QString(), ExtensionOf(target), FLedger.get());
    if (!*FFile)
        FailToWrite(target, FFile->Error());
    if (exists)
        SetMode(existing.st_mode | S_IRUSR | S_IWUSR);
}

void TPendingFile::SetMode(unsigned mode) {
    if (FFile)
        fchmod(FFile->Descriptor(), mode & 07777);
}

TPendingFile::~TPendingFile() = default;

const QString& TPendingFile::Path() const {
    return FFile ? FFile->Path() : FTarget;
}

void TPendingFile::Write(const QByteArray& content) {
    const TDescriptor inPlace = FFile ? TDescriptor() : Open(FTarget, O_WRONLY | O_NOFOLLOW);
    const int file = FFile ? FFile->Descriptor() : inPlace.Get();
    if (file < 0 || !Rewrite(file, content))
        FailToWrite(FTarget, errno);
}

void TPendingFile::Commit() {
    const TDescriptor inPlace = FFile ? TDescriptor() : Open(FTarget, O_RDONLY);
    const int file = FFile ? FFile->Descriptor() : inPlace.Get();
    // The content may have come from another program, through the name; this flushes it all the same.
    // EINVAL: the file system has no such flush.
    if (file < 0 || (fsync(file) != 0 && errno != EINVAL))
        FailToWrite(FTarget, errno);
    if (!FFile)
        return;
    if (std::rename(Encoded(Path()).constData(), Encoded(FTarget).constData()) != 0)
        FailToWrite(FTarget, errno);
    FFile->Keep();
    if (const TDescriptor folder = Open(FolderOf(FTarget), O_RDONLY))
        fsync(folder.Get());
}

void WriteWholeFile(const QString& fileName, const QByteArray& content, TFileOwner owner) {
    TPendingFile file(fileName, owner);
    file.Write(content);
    file.Commit();
}

bool TryWriteWholeFile(const QString& fileName, const QByteArray& content, TFileOwner owner) {
    try {
        WriteWholeFile(fileName, content, owner);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace vidomir
