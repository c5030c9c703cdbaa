// The list of the project's music, or of its one voice-over: a name and a length on each line.
#pragma once

#include <QListWidget>

#include "project/document/project_state.h"

namespace vidomir {

class TSoundList : public QListWidget {
    Q_OBJECT

public:
    explicit TSoundList(QWidget* parent = nullptr);

    // The selection stays on its row, or on the last one when that is gone.
    void SetEntries(const std::vector<TSoundParams>& entries);
    // The selected line then ends in a trim button.
    void SetTrimmable(bool trimmable) { FTrimmable = trimmable; }
    bool Trimmable() const { return FTrimmable; }

signals:
    void TrimRequested(int row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnTrimButton(QPoint point) const;

    bool FTrimmable = false;
    bool FTrimPressed = false;
};

}  // namespace vidomir
