// The projects that were opened last, newest first.
#pragma once

#include <QStringList>

namespace vidomir {

// Read from the user's data folder on creation and written back after every change.
class TRecentProjects {
public:
    static constexpr int kMaxCount = 10;

    TRecentProjects();

    // The captions and the paths, always in step.
    const QStringList& RecentProjects() const { return FRecentProjects; }
    const QStringList& PathProjects() const { return FPathProjects; }

    // Puts the project at the top, whether or not it was listed.
    void Add(const QString& projectFile);
    void Remove(int index);

private:
    void Store() const;

    QStringList FRecentProjects;
    QStringList FPathProjects;
};

}  // namespace vidomir
