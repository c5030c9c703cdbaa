// Shown in place of the editor when the decoder for the recordings is not installed.
#pragma once

#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <memory>

namespace Ui {
class FormCodec;
}

namespace vidomir {

class TFormCodec : public QDialog {
    Q_OBJECT

public:
    // Whether FFmpeg can decode "Infognition ScreenPressor", in which the recorder writes.
    static bool CheckOnInstallCodec();

    // The installer script is looked for in the folder. The dialog is accepted only when the editor may start.
    explicit TFormCodec(const QString& programFolder, std::function<bool()> codecInstalled = CheckOnInstallCodec);
    ~TFormCodec() override;

private:
    void RunInstaller();
    void InstallerEnded();
    void InstallerFailed(QProcess::ProcessError error);
    void TimerExceptionTimer();

    std::unique_ptr<Ui::FormCodec> FUi;
    const std::function<bool()> FCodecInstalled;
    std::unique_ptr<QProcess> FInstaller;
    // Once started, it waits a little for the codec to appear and gives up with a crash report.
    QTimer FTimerException{this};
    int FRetries = 0;
};

}  // namespace vidomir
