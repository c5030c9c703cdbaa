#include "export/ui/export_flow.h"

#include "common/messages.h"
#include "common/paths.h"
#include "common/shell.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/save_dialog.h"
#include "export/presets/formats.h"
#include "export/ui/progress_page.h"

namespace vidomir {
namespace {

constexpr const char* kConversionError = "Ошибка конвертации";

void ReportWrongLogin() {
    AppMessageBox(
        "Введённые логин или пароль на YouTube неправильные. Пожалуйста, проверьте ваши данные. При вводе пароля убедитесь, что у вас установлена правильная раскладка клавиатуры.\n"
        "Если эта ошибка будет повторяться, пожалуйста, обратитесь в службу поддержки.",
        QMessageBox::Critical);
}

// Worded as the message for a missing recorder is.
void ReportMissingUploadTool() {
    AppMessageBox("Программа загрузки не найдена", QMessageBox::Critical);
}

void ReportCancelled() {
    AppMessageBox("Конвертация прервана.", QMessageBox::Information);
}

}  // namespace

TExportFlow::TExportFlow(TLinkWindow& link, TProgressPage& progress, const QString& programFolder)
    : FProgress(progress), FUploadTool(link, programFolder + messages::kUploadProgram) {
    connect(&progress, &TProgressPage::CancelClicked, this, &TExportFlow::ButtonCancelCreateClick);
    connect(&FUploadTool, &TUploadTool::LoginAnswered, this, &TExportFlow::LoginAnswered);
    connect(&FUploadTool, &TUploadTool::UploadSteps, &progress, &TProgressPage::SetUploadSteps);
    connect(&FUploadTool, &TUploadTool::UploadPosition, &progress, &TProgressPage::SetUploadPosition);
    connect(&FUploadTool, &TUploadTool::Uploaded, this, &TExportFlow::Uploaded);
    connect(&FUploadTool, &TUploadTool::UploadFailed, this, &TExportFlow::UploadFailed);
}

void TExportFlow::SetPhase(TExportPhase phase) {
    FPhase = phase;
    emit PhaseChanged();
}

void TExportFlow::Start(TExportOrder order) {
    if (FPhase != TExportPhase::Idle)
        return;
    // Named before any work, as the missing recorder is.
    if (order.Upload && !FUploadTool.Exists()) {
        ReportMissingUploadTool();
        return;
    }
    FOrder = std::move(order);
    SetPhase(TExportPhase::Preparing);
    if (FOrder.Upload)
        FUploadTool.StartUploaderLogin(*FOrder.Upload);
    else
        Convert();
}

void TExportFlow::LoginAnswered(TLoginAnswer answer) {
    if (answer == TLoginAnswer::Refused) {
        SetPhase(TExportPhase::Idle);
        ReportWrongLogin();
        return;
    }
    if (answer == TLoginAnswer::Accepted)
        RememberLogin(*FOrder.Upload);
    Convert();
}

QString TExportFlow::AskFileName() {
    const QString extension = ContainerOf(FOrder.Options);
    const TDialogHolder<TSaveDialog> dialog(FProgress.window(), "Сохранить как",
                                            FFileName.isEmpty() ? MyVideosPath() : FolderOf(FFileName),
                                            QString("%1 file (*.%1)").arg(extension));
    dialog->setObjectName("SaveDialog1");
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(NameOf(FromStoredPath(FOrder.Project.ProjectName)) + '.' + extension);
    while (dialog->exec() == QDialog::Accepted) {
        const QString fileName = dialog->FileName();
        if (!FolderExists(FolderOf(fileName)))
            AppMessageBox(messages::kChosenFolderNotFound, QMessageBox::Warning);
        else if (const QString refusal = OutputOverInput(FOrder.Project, fileName); !refusal.isEmpty())
            AppMessageBox(refusal, QMessageBox::Warning);
        else
            return fileName;
    }
    return {};
}

void TExportFlow::Convert() {
    const QString fileName = AskFileName();
    if (fileName.isEmpty() || FPhase != TExportPhase::Preparing) {
        SetPhase(TExportPhase::Idle);
        return;
    }
    FFileName = fileName;

    FExport = std::make_unique<TVideoExport>();
    // Once nothing can refuse the export any more.
    FExport->OnChecked = [] { KillProcessByName(messages::kRecorderProgram); };
    const TVideoExport* job = FExport.get();
    connect(job, &TVideoExport::AudioProgress, &FProgress, &TProgressPage::SetAudioProgress);
    connect(job, &TVideoExport::VideoStarted, &FProgress, &TProgressPage::BeginVideo);
    connect(job, &TVideoExport::VideoProgress, &FProgress, &TProgressPage::SetVideoProgress);
    connect(job, &TVideoExport::Preview, &FProgress, &TProgressPage::SetPreview);
    connect(job, &TVideoExport::Logged, this, &TExportFlow::Logged);
    // Queued, so that no dialog runs inside a call from the job, which Abort() may destroy.
    connect(
        job, &TVideoExport::Warned, this, [](const QString& message) { AppMessageBox(message, QMessageBox::Critical); },
        Qt::QueuedConnection);
    connect(job, &TVideoExport::Finished, this, &TExportFlow::ConversionEnded, Qt::QueuedConnection);

    FProgress.BeginAudio(FOrder.Upload.has_value());
    FExport->Start(FOrder.Project, FOrder.Options, FFileName);
    SetPhase(TExportPhase::Converting);
    emit ConversionStarted();
}

void TExportFlow::ConversionEnded(const TExportResult& result) {
    if (!FExport)
        return;
    FExport.reset();
    if (FPhase == TExportPhase::Stopping) {
        Abandon();
        ReportCancelled();
    } else if (result.End != TJobEnd::Done) {
        Abandon();
        ReportFailure(result);
    } else if (FOrder.Upload) {
        Upload();
    } else {
        SetPhase(TExportPhase::Idle);
        emit Completed(FFileName, std::nullopt);
    }
}

void TExportFlow::ReportFailure(const TExportResult& result) {
    switch (result.Fault) {
        case TExportFault::MusicRefused: AppMessageBox(result.Error, QMessageBox::Information); break;
        case TExportFault::Refused: AppMessageBox(result.Error, QMessageBox::Critical); break;
        case TExportFault::NoFrame: emit Crashed(kConversionError + (": " + result.Error)); break;
        case TExportFault::None:
        case TExportFault::Broken:
            AppMessageBox(kConversionError + ('\n' + result.Error), QMessageBox::Critical);
            break;
    }
}

void TExportFlow::Upload() {
    FProgress.BeginUpload();
    FUploadTool.StartUpload(*FOrder.Upload, FFileName);
    SetPhase(TExportPhase::Uploading);
}

void TExportFlow::Uploaded(const QString& link) {
    FProgress.EndUpload();
    emit AttentionNeeded();
    SetPhase(TExportPhase::Idle);
    emit Completed(FFileName, link);
    AppMessageBox("Создание видео успешно завершено.", QMessageBox::Information);
}

void TExportFlow::UploadFailed(TLoginAnswer reason) {
    emit AttentionNeeded();
    const bool retry =
        reason != TLoginAnswer::Refused && AskYesNo("Загрузка была прервана. Вы хотите загрузить видео повторно?");
    if (reason == TLoginAnswer::Refused)
        ReportWrongLogin();
    // The question may have outlived the upload.
    if (FPhase != TExportPhase::Uploading)
        return;
    if (retry) {
        Upload();
    } else {
        // The video is made all the same, and is shown as a file is.
        SetPhase(TExportPhase::Idle);
        emit Completed(FFileName, std::nullopt);
    }
}

bool TExportFlow::ConfirmStop() {
    const auto underWay = [this] { return FPhase == TExportPhase::Converting || FPhase == TExportPhase::Uploading; };
    if (!underWay())
        return true;
    // When the work ends while the question is open, the question has lost its object and goes away by itself,
    // rather than staying over the end page.
    QWidget* window = FProgress.window();
    const auto closeAtTheEnd = [&](QMessageBox& question) {
        connect(this, &TExportFlow::PhaseChanged, &question, [&] {
            if (!underWay())
                question.reject();
        });
    };
    const QMessageBox::StandardButton answer =
        OwnedMessageBox(window, window->windowTitle(), messages::kStopConversionQuestion, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No, closeAtTheEnd);
    return !underWay() || answer == QMessageBox::Yes;
}

void TExportFlow::ButtonCancelCreateClick() {
    if (!ConfirmStop())
        return;
    // The work went on while the question was open, and may have reached its next phase or its end.
    if (FPhase == TExportPhase::Converting) {
        FExport->Cancel();
        SetPhase(TExportPhase::Stopping);
    } else if (FPhase == TExportPhase::Uploading) {
        FUploadTool.Stop();
        Abandon();
        ReportCancelled();
    }
}

void TExportFlow::Abort() {
    FUploadTool.Stop();
    FExport.reset();
    if (FPhase == TExportPhase::Preparing)
        SetPhase(TExportPhase::Idle);
    else if (FPhase != TExportPhase::Idle)
        Abandon();
}

void TExportFlow::Abandon() {
    SetPhase(TExportPhase::Idle);
    emit Abandoned();
}

}  // namespace vidomir
