#include "dvd/tasks/encoder_slot.h"

#include <QEventLoop>
#include <QProcess>
#include <cstring>

#include "common/texts.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

using namespace std::chrono_literals;
using enum TProgressState;

constexpr auto kHelloLimit = 20s;
constexpr int kCloseLimitMs = 2000;
// The news that a process has ended can overtake its last messages.
constexpr auto kLastWordsDelay = 200ms;

}  // namespace

TEncoder::~TEncoder() {
    Disconnect();
    for (QProcess* process : findChildren<QProcess*>()) {
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(kCloseLimitMs)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

void TEncoder::Connect() {
    if (EncoderHandle != 0 && FProcess->state() == QProcess::Running)
        return;
    if (!FileExists(FProgram))
        Fail("Trantel not file...");
    if (!FWindow) {
        FWindow = std::make_unique<TLinkWindow>();
        connect(FWindow.get(), &TLinkWindow::Received, this, &TEncoder::WMCopyData);
    }

    ForgetProcess();
    FProcess = new QProcess(this);
    FProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    EndWithThisProgram(*FProcess);
    FProcess->start(FProgram, {QString::number(FWindow->Handle())});
    if (FProcess->waitForStarted()) {
        FProcessId = FProcess->processId();
        QEventLoop loop;
        connect(this, &TEncoder::Greeted, &loop, &QEventLoop::quit);
        connect(FProcess, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHelloLimit, &loop, &QEventLoop::quit);
        FBusy = true;
        loop.exec();
        FBusy = false;
    }
    if (EncoderHandle == 0 || FProcess->state() != QProcess::Running) {
        Disconnect();
        Fail(QString("Trantel not starting... (%1)").arg(FWindow->Handle()));
    }
    WatchProcess();
}

void TEncoder::WatchProcess() {
    auto* lastWords = new QTimer(FProcess);
    lastWords->setSingleShot(true);
    lastWords->setInterval(kLastWordsDelay);
    connect(FProcess, &QProcess::finished, lastWords, qOverload<>(&QTimer::start));
    connect(lastWords, &QTimer::timeout, this, [this, process = FProcess] {
        if (process != FProcess)
            return;
        ForgetProcess();
        if (std::exchange(FBusy, false)) {
            FState = psStop;
            emit Error("Trantel terminated unexpectedly...");
            emit Died();
        }
    });
}

void TEncoder::Disconnect() {
    if (EncoderHandle != 0)
        Send(TEncoderCommand::Close);
    else if (FProcess)
        FProcess->kill();
    FBusy = false;
    ForgetProcess();
}

void TEncoder::ForgetProcess() {
    EncoderHandle = 0;
    FProcessId = 0;
    QProcess* process = std::exchange(FProcess, nullptr);
    if (process && process->state() == QProcess::NotRunning)
        process->deleteLater();
    else if (process)
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

void TEncoder::Reset() {
    if (FBusy)
        Disconnect();
    FLineTasks.Clear();
    FState = psNone;
}

void TEncoder::Start() {
    if (FLineTasks.Tasks().empty() || EncoderHandle == 0)
        return;
    Send(TEncoderCommand::Tasks, FLineTasks.SaveToString());
    Send(TEncoderCommand::Start);
    FState = psProgress;
    FBusy = true;
}

void TEncoder::TooglePause() {
    if (FState != psPause && FState != psProgress)
        return;
    Send(TEncoderCommand::TogglePause);
    FState = FState == psPause ? psProgress : psPause;
}

void TEncoder::Stop() {
    Send(TEncoderCommand::Stop);
    FState = psStop;
}

bool TEncoder::IsPaused() const {
    return FState == psPause || (FLineTasks.Tasks().empty() && FState != psNone);
}

void TEncoder::Send(TEncoderCommand command, const QString& text) {
    if (EncoderHandle == 0)
        return;
    const auto channel = static_cast<quint32>(command);
    const TCopyData message =
        text.isEmpty() ? TCopyData{channel, FWindow->Handle()} : TCopyData::FromText(channel, text, FWindow->Handle());
    // An encoder that cannot be reached would keep its task for ever; ended, it is reported as dead.
    if (!SendCopyData(EncoderHandle, message))
        FProcess->kill();
}

void TEncoder::WMCopyData(const TCopyData& message) {
    if (FProcessId == 0 || message.SenderProcess != FProcessId)
        return;
    switch (static_cast<TEncoderReport>(message.Channel)) {
        case TEncoderReport::Hello:
            EncoderHandle = message.Sender;
            emit Greeted();
            break;
        case TEncoderReport::Progress: TakeProgress(message.Text()); break;
        case TEncoderReport::Error: emit Error(message.Text()); break;
        default: TakePreview(message.Channel, message.Payload);
    }
}

void TEncoder::TakeProgress(const QString& text) {
    QStringList lines = QString(text).remove('\r').split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 5 || !FBusy)
        return;
    const auto link = ParseInteger(lines[0]);
    const auto state = ParseInteger(lines[1]);
    if (!link || !std::in_range<int>(*link) || !state || *state < 0 || *state > static_cast<int>(psRestart))
        return;

    FState = static_cast<TProgressState>(*state);
    FBusy = FState != psFinish && FState != psStop;
    emit Progress(static_cast<int>(*link),
                  {FState, ParseInteger(lines[2]).value_or(0), StrToFloatAnySep(lines[3]), lines[4]});
}

void TEncoder::TakePreview(quint32 width, const QByteArray& pixels) {
    const qint64 rowBytes = qint64{width} * 4;
    const TTask* task = FLineTasks.MajorTask();
    if (!task || rowBytes == 0 || pixels.isEmpty() || pixels.size() % rowBytes != 0)
        return;
    TBitmap32 frame(static_cast<int>(width), static_cast<int>(pixels.size() / rowBytes));
    for (int y = 0; y < frame.Height(); ++y)
        std::memcpy(frame.ScanLine(y), pixels.constData() + y * rowBytes, rowBytes);
    emit Preview(task->LinkObject, frame);
}

}  // namespace vidomir
