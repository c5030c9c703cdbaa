// One export from the press of "Конвертировать" to its end: log-in test, file name, conversion and upload.
#pragma once

#include "export/pipeline/video_export.h"
#include "export/ui/upload_tool.h"
#include "project/document/project_state.h"

namespace vidomir {

class TProgressPage;

struct TExportOrder {
    TProjectState Project;
    TOutputOptions Options;
    // Set when the file is to be uploaded.
    std::optional<TSiteLogin> Upload;
};

enum class TExportPhase {
    Idle,
    // The log-in test and the save dialog.
    Preparing,
    Converting,
    // Cancelled by the user; the workers are winding down.
    Stopping,
    Uploading,
};

// It asks and tells the user what it must, and moves the progress page's gauges; turning pages is its owner's part.
class TExportFlow : public QObject {
    Q_OBJECT

public:
    // The upload tool is looked for in that folder.
    TExportFlow(TLinkWindow& link, TProgressPage& progress, const QString& programFolder);

    TExportPhase Phase() const { return FPhase; }

    void Start(TExportOrder order);
    // True when nothing is under way or the user agrees to stop it. Stops nothing.
    bool ConfirmStop();
    void ButtonCancelCreateClick();
    // Ends everything at once and without a word.
    void Abort();

signals:
    void PhaseChanged();
    // The progress page is due.
    void ConversionStarted();
    // These two end what ConversionStarted began; the phase is Idle by then. The link is that of an upload.
    void Completed(const QString& fileName, const std::optional<QString>& link);
    void Abandoned();
    // The upload has something to say, wherever the user has gone meanwhile.
    void AttentionNeeded();
    void Crashed(const QString& message);
    void Logged(const QString& line);

private:
    void SetPhase(TExportPhase phase);
    void LoginAnswered(TLoginAnswer answer);
    QString AskFileName();
    void Convert();
    void ConversionEnded(const TExportResult& result);
    void ReportFailure(const TExportResult& result);
    void Upload();
    void Uploaded(const QString& link);
    void UploadFailed(TLoginAnswer reason);
    void Abandon();

    TProgressPage& FProgress;
    TExportPhase FPhase = TExportPhase::Idle;
    TExportOrder FOrder;
    // The last output; the next save dialog opens in its folder.
    QString FFileName;
    TUploadTool FUploadTool;
    std::unique_ptr<TVideoExport> FExport;
};

}  // namespace vidomir
