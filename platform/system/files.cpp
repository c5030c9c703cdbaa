#include "platform/system/files.h"

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/system/descriptor.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

QString ReasonText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "Недостаточно места на диске.";
        case EFBIG: return "Файл слишком велик для этого диска.";
        case EACCES:
        case EPERM:
        case EROFS: return "Нет прав на запись.";
        case ENOENT:
        case ENOTDIR: return "Папка не найдена.";
        case EISDIR: return "Это имя занято папкой.";
        default: return QString::fromStdString(std::generic_category().message(error));
    }
}

[[noreturn]] void FailToWrite(const QString& fileName, int error) {
    Fail(QString("Не удалось записать файл \"%1\". %2").arg(fileName, ReasonText(error)));
}

TDescriptor Open(const QString& path, int flags) {
    return TDescriptor(open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666));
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

std::optional<QByteArray> ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!FileExists(fileName) || !file.open(QFile::ReadOnly))
        return std::nullopt;
    QByteArray content = file.read(file.size());
    return file.error() == QFile::NoError ? std::optional(std::move(content)) : std::nullopt;
}

TPendingFile::TPendingFile(const QString& target) {
    const QFileInfo info(target);
    if (NameOf(target).isEmpty() || info.isDir())
        FailToWrite(target, EISDIR);
    // A rename would get round the protection, or put a file in the place of a device.
    if (info.exists() && !(info.isFile() && info.isWritable()))
        FailToWrite(target, EACCES);
    FTarget = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();

    const QString unique = QString::number(QRandomGenerator::system()->generate64(), 36);
    FPath = FolderOf(FTarget) + ".vidomir-" + unique + ExtensionOf(target).left(16);
    if (!Open(FPath, O_WRONLY | O_CREAT | O_EXCL))
        FailToWrite(target, errno);
    if (info.exists())
        QFile::setPermissions(FPath, info.permissions() | QFile::ReadOwner | QFile::WriteOwner);
}

TPendingFile::~TPendingFile() {
    if (!FPath.isEmpty())
        QFile::remove(FPath);
}

void TPendingFile::Write(const QByteArray& content) {
    const TDescriptor file = Open(FPath, O_WRONLY | O_TRUNC);
    if (!file)
        FailToWrite(FTarget, errno);
    for (QByteArrayView rest = content; !rest.isEmpty();) {
        const ssize_t written = write(file.Get(), rest.data(), rest.size());
        if (written >= 0)
            rest = rest.sliced(written);
        else if (errno != EINTR)
            FailToWrite(FTarget, errno);
    }
}

void TPendingFile::Commit() {
    const TDescriptor file = Open(FPath, O_RDONLY);
    // EINVAL: the file system has no such flush.
    if (!file || (fsync(file.Get()) != 0 && errno != EINVAL))
        FailToWrite(FTarget, errno);
    if (std::rename(QFile::encodeName(FPath).constData(), QFile::encodeName(FTarget).constData()) != 0)
        FailToWrite(FTarget, errno);
    FPath.clear();
    if (const TDescriptor folder = Open(FolderOf(FTarget), O_RDONLY))
        fsync(folder.Get());
}

void WriteWholeFile(const QString& fileName, const QByteArray& content) {
    TPendingFile file(fileName);
    file.Write(content);
    file.Commit();
}

bool TryWriteWholeFile(const QString& fileName, const QByteArray& content) {
    try {
        WriteWholeFile(fileName, content);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace vidomir
