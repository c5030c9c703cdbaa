#include "common/paths.h"

#include <QDir>

#include "common/messages.h"
#include "platform/system/folders.h"

namespace vidomir {

QString ProgramPath() {
    return ProgramFolder();
}

QString UserDataPath() {
    return AppDataFolder() + messages::kMakerName + '/' + messages::kProductNameEnglish + '/';
}

QString GetMyVideosFolder() {
    return VideosFolder();
}

QString ExpandEnvPath(const QString& text) {
    QString result;
    qsizetype done = 0;
    for (;;) {
        const qsizetype open = text.indexOf('%', done);
        const qsizetype close = open < 0 ? -1 : text.indexOf('%', open + 1);
        if (close < 0)
            return result + text.mid(done);
        const QByteArray name = text.mid(open + 1, close - open - 1).toUtf8();
        result += text.mid(done, open - done);
        done = close + 1;
        if (qEnvironmentVariableIsSet(name.constData())) {
            result += qEnvironmentVariable(name.constData());
        } else if (name.toLower() == "appdata") {
            result += AppDataFolder().chopped(1);
        } else {
            // The closing sign may open the next name.
            result += text.mid(open, close - open);
            done = close;
        }
    }
}

TSettingsKey OpenProgramKey() {
    return TSettingsKey();
}

TSettingsKey OpenSettingsSubkey() {
    return OpenProgramKey().Subkey("Settings");
}

QString ExtractFileNameNoExt(const QString& path) {
    const QString name = NameOf(FromStoredPath(path));
    return name.chopped(ExtensionOf(name).size());
}

bool CreatePathLevels(const QString& folder) {
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool IsImageFile(const QString& fileName) {
    static const QStringList extensions{".jpg", ".jpeg", ".tif", ".gif", ".pcx", ".bmp", ".ico",  ".cur",
                                        ".png", ".dcm",  ".wmf", ".emf", ".tga", ".pxm", ".wbmp", ".jp2",
                                        ".j2k", ".dcx",  ".crw", ".psd", ".iev", ".lyr", ".all"};
    return extensions.contains(ExtensionOf(fileName), Qt::CaseInsensitive);
}

bool ListFolder(const QString& folder, QStringList& subfolders, QStringList& files, bool imagesOnly) {
    subfolders = ListSubfolders(folder);
    files = ListFiles(folder);
    if (imagesOnly)
        files.removeIf(std::not_fn(IsImageFile));
    return FolderExists(folder);
}

namespace {

// An entry may hold a line break, as a file name may: it is written escaped, so that it stays one entry. The sign
// of the escape is escaped too; any other text stays as it is, as lists of earlier versions have it.
constexpr std::pair<const char*, const char*> kEscapes[] = {{"%", "%25"}, {"\n", "%0A"}, {"\r", "%0D"}};

QString Escaped(QString entry) {
    for (const auto& [sign, escape] : kEscapes)
        entry.replace(QLatin1String(sign), QLatin1String(escape));
    return entry;
}

QString Unescaped(const QString& line) {
    QString entry;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto escape = std::ranges::find_if(kEscapes, [&](const auto& pair) {
            return QStringView(line).sliced(i).startsWith(QLatin1String(pair.second), Qt::CaseInsensitive);
        });
        if (escape == std::end(kEscapes)) {
            entry += line[i];
        } else {
            entry += QLatin1String(escape->first);
            i += 2;
        }
    }
    return entry;
}

}  // namespace

QStringList ReadLines(const QString& fileName) {
    QStringList lines = QString::fromUtf8(ReadWholeFile(fileName).value_or(QByteArray())).remove('\r').split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line = Unescaped(line);
    return lines;
}

bool WriteLines(const QString& fileName, const QStringList& lines) {
    QStringList escaped;
    for (const QString& line : lines)
        escaped << Escaped(line);
    return TryWriteWholeFile(fileName, lines.isEmpty() ? QByteArray() : escaped.join('\n').toUtf8() + '\n');
}

}  // namespace vidomir
