#include "export/ui/upload_tool.h"

#include "common/shell.h"
#include "common/texts.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

constexpr quint32 kUploadChannel = 6;
// The news of the tool's end may overtake its last message.
constexpr std::chrono::seconds kLastWordsTime{1};

int NumberIn(const QString& text, int defaultValue) {
    return static_cast<int>(
        std::clamp<qint64>(ParseInteger(text).value_or(defaultValue), 0, std::numeric_limits<int>::max()));
}

}  // namespace

TUploadTool::TUploadTool(TLinkWindow& link, QString program) : FLink(link), FProgram(std::move(program)) {
    FPatience.setSingleShot(true);
    // Whatever the tool prints may hold the password.
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    EndWithThisProgram(FProcess);
    connect(&link, &TLinkWindow::Received, this, &TUploadTool::Receive);
    connect(&FPatience, &QTimer::timeout, this, [this] { Answer(TLoginAnswer::ConnectionError); });
    connect(&FProcess, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning && FTask != TTask::None)
            FPatience.start(kLastWordsTime);
    });
}

bool TUploadTool::Exists() const {
    return FileExists(FProgram);
}

void TUploadTool::StartUploaderLogin(const TSiteLogin& login, std::chrono::milliseconds limit) {
    Start(TTask::Login, login, {});
    if (!FPatience.isActive())
        FPatience.start(limit);
}

void TUploadTool::StartUpload(const TSiteLogin& login, const QString& fileName) {
    Start(TTask::Upload, login, {NameOf(fileName), " ", "Entertainment", "0", fileName});
}

void TUploadTool::Start(TTask task, const TSiteLogin& login, const QStringList& moreArguments) {
    Stop();
    FTask = task;
    FProcess.start(FProgram, QStringList{QString::number(FLink.Handle()), login.Login, login.Password} + moreArguments);
    FFormerProcessId = std::exchange(FProcessId, FProcess.processId());
}

void TUploadTool::Stop() {
    EndTask();
    FProcess.kill();
    FProcess.waitForFinished();
}

TUploadTool::TTask TUploadTool::EndTask() {
    FPatience.stop();
    return std::exchange(FTask, TTask::None);
}

void TUploadTool::Receive(const TCopyData& message) {
    if (message.Channel != kUploadChannel || FTask == TTask::None || message.SenderProcess == FFormerProcessId)
        return;
    const QString text = message.Text();
    if (text.contains("ErrorToLogin"))
        Answer(TLoginAnswer::Refused);
    else if (text.contains("LoginOk"))
        Answer(TLoginAnswer::Accepted);
    else if (text.contains("ErrorConnect"))
        Answer(TLoginAnswer::ConnectionError);
    else if (FTask == TTask::Upload)
        ReceiveProgress(text);
}

void TUploadTool::ReceiveProgress(const QString& text) {
    if (text.contains("PostVideoOk")) {
        EndTask();
        emit Uploaded(QString(text).remove("PostVideoOk: "));
    } else if (text.contains("SivePostVideo")) {
        emit UploadSteps(NumberIn(text.section("SivePostVideo:", 1), 100));
    } else if (text.contains("Position")) {
        emit UploadPosition(NumberIn(QString(text).remove("Position: ").trimmed(), 0));
    }
}

void TUploadTool::Answer(TLoginAnswer answer) {
    if (FTask == TTask::Login) {
        EndTask();
        emit LoginAnswered(answer);
    } else if (answer != TLoginAnswer::Accepted) {
        Stop();
        KillProcessByName(NameOf(FProgram));
        emit UploadFailed(answer);
    }
}

}  // namespace vidomir
