#include "project/document/recent_projects.h"

#include "common/paths.h"

namespace vidomir {
namespace {

QString CaptionsFile() {
    return UserDataPath() + QStringLiteral("ListProjects.txt");
}

QString PathsFile() {
    return UserDataPath() + QStringLiteral("ListPath.txt");
}

}  // namespace

TRecentProjects::TRecentProjects() {
    const QStringList captions = ReadLines(CaptionsFile());
    const QStringList paths = ReadLines(PathsFile());
    if (captions.isEmpty())
        return;
    for (qsizetype i = 0; i < paths.size() && FPathProjects.size() < kMaxCount; ++i) {
        // Out of step, a caption might open another project than it names.
        const QString caption = captions.size() == paths.size() ? captions[i] : ExtractFileNameNoExt(paths[i]);
        if (caption.isEmpty() || paths[i].isEmpty())
            continue;
        FRecentProjects.append(caption);
        FPathProjects.append(paths[i]);
    }
}

void TRecentProjects::Add(const QString& projectFile) {
    if (const qsizetype index = FPathProjects.indexOf(projectFile); index >= 0) {
        FRecentProjects.move(index, 0);
        FPathProjects.move(index, 0);
    } else {
        FRecentProjects = QStringList(ExtractFileNameNoExt(projectFile)) + FRecentProjects.mid(0, kMaxCount - 1);
        FPathProjects = QStringList(projectFile) + FPathProjects.mid(0, kMaxCount - 1);
    }
    Store();
}

void TRecentProjects::Remove(int index) {
    if (index < 0 || index >= FPathProjects.size())
        return;
    FRecentProjects.removeAt(index);
    FPathProjects.removeAt(index);
    Store();
}

// The lists are a convenience: a failure to store them is not worth a message.
void TRecentProjects::Store() const {
    if (FPathProjects.isEmpty()) {
        QFile::remove(CaptionsFile());
        QFile::remove(PathsFile());
    } else if (CreatePathLevels(UserDataPath()) && WriteLines(PathsFile(), FPathProjects)) {
        WriteLines(CaptionsFile(), FRecentProjects);
    }
}

}  // namespace vidomir
