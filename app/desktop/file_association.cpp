#include "app/desktop/file_association.h"

#include <QProcess>

#include "common/messages.h"
#include "common/paths.h"
#include "platform/system/folders.h"

namespace vidomir {
namespace {

constexpr auto kDefaultValue = "Default";
constexpr auto kMimeType = "application/x-vidomir-project";
constexpr auto kEntryName = "vidomir-editor.desktop";

constexpr auto kMimePackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%1">
    <comment>%2</comment>
    <comment xml:lang="ru">Проект записи экрана</comment>
    <icon name="vidomir-editor"/>
    <glob pattern="*.qdr"/>
  </mime-type>
</mime-info>
)";

constexpr auto kDesktopEntry = R"([Desktop Entry]
Type=Application
Name=%1
Name[ru]=%2
Icon=vidomir-editor
Exec=%3 %f
MimeType=%4;
Categories=AudioVideo;Video;AudioVideoEditing;
)";

TSettingsKey ClassKey(const QString& extension) {
    return TSettingsKey("Classes/" + extension);
}

QString TypeName() {
    return messages::kProductNameEnglish + " Project";
}

void StoreValues(const QString& program) {
    const TSettingsKey key = ClassKey(".qdr");
    key.Write(kDefaultValue, TypeName());
    key.Subkey("DefaultIcon").Write(kDefaultValue, FolderOf(program) + "Data/Project.ico");
    key.Subkey("shell/open/command").Write(kDefaultValue, program + " \"%1\"");
}

// An argument is escaped twice: for the command line, and then as a value of the entry.
QString QuotedForExec(QString argument) {
    for (const QChar special : {u'\\', u'"', u'`', u'$'})
        argument.replace(special, QString('\\') + special);
    return '"' + argument.replace('\\', "\\\\").replace('\n', "\\n").replace('%', "%%") + '"';
}

// Whether the file had to be written.
bool Install(const QString& fileName, const QByteArray& content) {
    return ReadWholeFile(fileName) != content && CreatePathLevels(FolderOf(fileName)) &&
           TryWriteWholeFile(fileName, content);
}

void RunDesktopTool(const QString& tool, const QStringList& arguments) {
    constexpr int kLimitMs = 5000;
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(kLimitMs);
}

}  // namespace

void RegisterProjectAssociation(const QString& program) {
    StoreValues(program);

    const QString data = AppDataFolder();
    if (QFile logo(":/icons/logo.svg"); logo.open(QFile::ReadOnly))
        Install(data + "icons/hicolor/scalable/apps/vidomir-editor.svg", logo.readAll());
    if (Install(data + "mime/packages/vidomir-editor.xml", QString(kMimePackage).arg(kMimeType, TypeName()).toUtf8()))
        RunDesktopTool("update-mime-database", {data + "mime"});

    const QString entry =
        QString(kDesktopEntry)
            .arg(messages::kProductNameEnglish, messages::kProductName, QuotedForExec(program), kMimeType);
    if (Install(data + "applications/" + kEntryName, entry.toUtf8()))
        RunDesktopTool("xdg-mime", {"default", kEntryName, kMimeType});
}

QString ReadAssociation(const QString& extension) {
    return ClassKey(extension).ReadString(kDefaultValue);
}

}  // namespace vidomir
