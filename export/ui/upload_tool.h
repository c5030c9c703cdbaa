// Runs the sibling upload tool and turns what it reports over the link into signals.
#pragma once

#include <QProcess>
#include <QTimer>

#include "export/ui/site_login.h"
#include "platform/system/window_link.h"

namespace vidomir {

enum class TLoginAnswer { Refused, Accepted, ConnectionError };

// A log-in test ends with one LoginAnswered, an upload with one Uploaded or UploadFailed, unless Stop() comes
// first. They come from the event loop. A tool that cannot start or ends without a word is a connection error.
class TUploadTool : public QObject {
    Q_OBJECT

public:
    TUploadTool(TLinkWindow& link, QString program);
    ~TUploadTool() override { Stop(); }

    // Whether the program is there to be started.
    bool Exists() const;

    void StartUploaderLogin(const TSiteLogin& login, std::chrono::milliseconds limit = std::chrono::seconds(20));
    void StartUpload(const TSiteLogin& login, const QString& fileName);
    void Stop();

signals:
    void LoginAnswered(vidomir::TLoginAnswer answer);
    void UploadSteps(int count);
    void UploadPosition(int step);
    // The link is the tool's text, unchecked.
    void Uploaded(const QString& link);
    void UploadFailed(vidomir::TLoginAnswer reason);

private:
    enum class TTask { None, Login, Upload };

    void Start(TTask task, const TSiteLogin& login, const QStringList& moreArguments);
    void Receive(const TCopyData& message);
    void ReceiveProgress(const QString& text);
    void Answer(TLoginAnswer answer);
    TTask EndTask();

    TLinkWindow& FLink;
    QString FProgram;
    TTask FTask = TTask::None;
    // When it fires, no answer is to be expected any more.
    QTimer FPatience;
    QProcess FProcess;
    qint64 FProcessId = 0;
    // Its last messages may still be on their way when the next run has begun.
    qint64 FFormerProcessId = 0;
};

}  // namespace vidomir
