// The editor's side of its conversation with the recorder and with a second start of itself.
#pragma once

#include "platform/system/window_link.h"

namespace vidomir {

// Blanks in a project path may travel as "$space$", on the command line and from the recorder.
QString DecodeProjectPath(QString text);

// Neither needs a window or an event loop.
// Tells the recorder to close; without a recorder the message goes nowhere.
void SendMessageProgram();
// Asks the editor that already runs to come forward and to open the project, when one is named. False when none
// answers.
bool RestoreRunningEditor(const QString& projectFile = {});

class TRecorderLink : public QObject {
    Q_OBJECT

public:
    enum class TStart { Started, NotFound, AlreadyRunning };

    explicit TRecorderLink(QObject* parent = nullptr);

    // The editor's address, which the upload tool is given too.
    TLinkWindow& Window() { return FWindow; }

    // The recorder is looked for in that folder.
    TStart StartRecorder(const QString& folder);
    // Asks the recorder to close and ends whatever is left of it.
    void EndRecorder();

signals:
    void ProjectDelivered(const QString& projectFile);
    // Empty when no project is named.
    void RestoreRequested(const QString& projectFile);

private:
    void WMCopyData(const TCopyData& message);

    TLinkWindow FWindow;
};

}  // namespace vidomir
