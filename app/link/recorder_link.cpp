#include "app/link/recorder_link.h"

#include <algorithm>
#include <array>

#include "common/messages.h"
#include "common/shell.h"
#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

constexpr quint32 kRecorderChannel = 0;
constexpr quint32 kRestoreChannel = 9;
constexpr auto kEditorClass = "TMainForm";

// The recorder reports on uploads of its own over the channel that carries the projects.
bool IsStatusText(const QString& text) {
    constexpr std::array kMarks{"PostProgress", "SivePostVideo", "PostVideoOk"};
    return text == "CheckStart" || text == "ErrorToLogin" ||
           std::ranges::any_of(kMarks, [&text](const char* mark) { return text.contains(mark); });
}

}  // namespace

QString DecodeProjectPath(QString text) {
    return text.replace("$space$", " ");
}

void SendMessageProgram() {
    SendCopyData(FindWindow("TMainFormRekord", "Запись экрана"), TCopyData::FromText(kRecorderChannel, "Close"));
}

bool RestoreRunningEditor(const QString& projectFile) {
    return SendCopyData(FindWindow(kEditorClass, messages::kProductName),
                        TCopyData::FromText(kRestoreChannel, projectFile));
}

TRecorderLink::TRecorderLink(QObject* parent) : QObject(parent), FWindow(kEditorClass, messages::kProductName) {
    connect(&FWindow, &TLinkWindow::Received, this, &TRecorderLink::WMCopyData);
    FCloseGrace.setSingleShot(true);
    FCloseGrace.setInterval(kCloseGrace);
    connect(&FCloseGrace, &QTimer::timeout, this, [] { KillProcessByName(messages::kRecorderProgram); });
}

TRecorderLink::~TRecorderLink() {
    if (FCloseGrace.isActive())
        KillProcessByName(messages::kRecorderProgram);
}

TRecorderLink::TStart TRecorderLink::StartRecorder(const QString& folder) {
    const QString program = folder + messages::kRecorderProgram;
    if (!FileExists(program))
        return TStart::NotFound;
    if (IsRunning(messages::kRecorderProgram))
        return TStart::AlreadyRunning;
    return StartDetached(program, {QString::number(FWindow.Handle())}) != 0 ? TStart::Started : TStart::NotFound;
}

void TRecorderLink::EndRecorder() {
    if (FRecorderEnd)
        return;
    SendMessageProgram();
    FRecorderEnd = std::make_unique<TProcessEnd>(FindProcessesByName(messages::kRecorderProgram));
    connect(FRecorderEnd.get(), &TProcessEnd::Ended, this, [this] {
        FCloseGrace.stop();
        emit RecorderEnded();
    });
    FCloseGrace.start();
}

void TRecorderLink::WMCopyData(const TCopyData& message) {
    if (message.Channel == kRestoreChannel)
        emit RestoreRequested(message.Text());
    if (message.Channel != kRecorderChannel)
        return;
    if (const QString text = message.Text(); !text.isEmpty() && !IsStatusText(text))
        emit ProjectDelivered(DecodeProjectPath(text));
}

}  // namespace vidomir
