// One running copy of the sibling encoder "Trantel.exe" and the link to it.
#pragma once

#include "dvd/tasks/line_tasks.h"
#include "platform/raster/bitmap32.h"
#include "platform/system/window_link.h"

class QProcess;

namespace vidomir {

// The channels of the link. Towards the editor, any other number is the width of a preview frame.
enum class TEncoderCommand : quint32 { Tasks = 1, Start = 2, TogglePause = 3, Stop = 4, Close = 16 };
enum class TEncoderReport : quint32 { Hello = 1, Progress = 2, Error = 3 };

struct TTaskInfo {
    TProgressState State = TProgressState::psNone;
    // Bytes.
    qint64 TaskFileSize = 0;
    // Percent.
    double TaskProgress = 0;
    QString TaskFileName;
};

class TEncoder : public QObject {
    Q_OBJECT

public:
    explicit TEncoder(QString program) : FProgram(std::move(program)) {}
    ~TEncoder() override;

    // Starts the program unless it runs, and keeps the event loop going until its hello. Throws without one.
    void Connect();
    // Asks the program to close.
    void Disconnect();

    TLineTasks& LineTasks() { return FLineTasks; }
    void AddTask(const TTask& task) { FLineTasks.AddTask(task); }
    // Empties the line and forgets what the encoder was doing.
    void Reset();

    void Start();
    void TooglePause();
    void Stop();

    TProgressState State() const { return FState; }
    bool IsPaused() const;
    // While it connects, and from Start() until the encoder says that it has finished or stopped.
    bool Busy() const { return FBusy; }

signals:
    void Progress(int linkObject, const vidomir::TTaskInfo& info);
    void Preview(int linkObject, const vidomir::TBitmap32& frame);
    void Error(const QString& text);
    // The program ended in the middle of its line.
    void Died();
    void Greeted();

private:
    void WMCopyData(const TCopyData& message);
    void TakeProgress(const QString& text);
    void TakePreview(quint32 width, const QByteArray& pixels);
    void Send(TEncoderCommand command, const QString& text = {});
    void WatchProcess();
    void ForgetProcess();

    QString FProgram;
    TProgressState FState = TProgressState::psNone;
    bool FBusy = false;
    TLineTasks FLineTasks;
    // Made by the first Connect(): most managers never need one.
    std::unique_ptr<TLinkWindow> FWindow;
    // A child of this object; one that was told to close lives on until it has.
    QProcess* FProcess = nullptr;
    qint64 FProcessId = 0;
    TWindowHandle EncoderHandle = 0;
};

}  // namespace vidomir
