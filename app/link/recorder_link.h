// The editor's side of its conversation with the recorder and with a second start of itself.
#pragma once

#include <QTimer>

#include "platform/system/process_end.h"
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

    // What the recorder is given to close by itself.
    static constexpr std::chrono::seconds kCloseGrace{3};

    explicit TRecorderLink(QObject* parent = nullptr);
    // Ends at once what is left of a recorder that is being waited for.
    ~TRecorderLink() override;

    // The editor's address, which the upload tool is given too.
    TLinkWindow& Window() { return FWindow; }

    // The recorder is looked for in that folder.
    TStart StartRecorder(const QString& folder);
    // Asks the recorder to close, and ends whatever is left of it after kCloseGrace. Only the first call counts.
    void EndRecorder();

signals:
    void ProjectDelivered(const QString& projectFile);
    // Empty when no project is named.
    void RestoreRequested(const QString& projectFile);
    // From the event loop, once after EndRecorder(), when no recorder is left.
    void RecorderEnded();

private:
    void WMCopyData(const TCopyData& message);

    TLinkWindow FWindow;
    std::unique_ptr<TProcessEnd> FRecorderEnd;
    QTimer FCloseGrace;
};

}  // namespace vidomir
