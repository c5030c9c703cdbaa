#include "app/desktop/file_association.h"

#include <QProcess>

#include "common/messages.h"
#include "common/paths.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

constexpr auto kDefaultValue = "Default";
constexpr auto kMimeType = "application/x-vidomir-project";
constexpr auto kEntryName = "vidomir-editor.desktop";

TSettingsKey ClassKey(const QString& extension) {
    return TSettingsKey("Classes/" + extension);
}

void StoreValues(const QString& program) {
    const TSettingsKey key = ClassKey(".qdr");
    key.Write(kDefaultValue, messages::kProductNameEnglish + " Project");
    key.Subkey("DefaultIcon").Write(kDefaultValue, FolderOf(program) + "Data/Project.ico");
    key.Subkey("shell/open/command").Write(kDefaultValue, program + " \"%1\"");
}

// An argument is escaped twice: for the command line, and then as a value of the entry.
QString QuotedForExec(QString argument) {
    for (const QChar special : {u'\\', u'"', u'`', u'$'})
        argument.replace(special, QString('\\') + special);
    return '"' + argument.replace('\\', "\\\\").replace('\n', "\\n").replace('%', "%%") + '"';
}

QByteArray Resource(const QString& name) {
    QFile file(":/" + name);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// The entry that an installation gets, which finds the program on the search path, pointed at this copy.
QByteArray DesktopEntry(const QString& program) {
    return Resource(QString("desktop/") + kEntryName)
        .replace("Exec=vidomir-editor", "Exec=" + QuotedForExec(program).toUtf8());
}

// Whether the file had to be written.
bool Install(const QString& fileName, const QByteArray& content) {
    return ReadWholeFile(fileName) != content && CreatePathLevels(FolderOf(fileName)) &&
           TryWriteWholeFile(fileName, content);
}

void RunDesktopTool(const QString& tool, const QStringList& arguments) {
    constexpr int kLimitMs = 5000;
    QProcess process;
    EndWithThisProgram(process);
    process.start(tool, arguments);
    process.waitForFinished(kLimitMs);
}

}  // namespace

void RegisterProjectAssociation(const QString& program) {
    StoreValues(program);

    const QString data = AppDataFolder();
    Install(data + "icons/hicolor/scalable/apps/vidomir-editor.svg", Resource("icons/logo.svg"));
    if (Install(data + "mime/packages/vidomir-editor.xml", Resource("desktop/vidomir-editor.xml")))
        RunDesktopTool("update-mime-database", {data + "mime"});
    if (Install(data + "applications/" + kEntryName, DesktopEntry(program)))
        RunDesktopTool("xdg-mime", {"default", kEntryName, kMimeType});
}

QString ReadAssociation(const QString& extension) {
    return ClassKey(extension).ReadString(kDefaultValue);
}

}  // namespace vidomir
