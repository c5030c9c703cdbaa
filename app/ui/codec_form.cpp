#include "app/ui/codec_form.h"

#include "app/ui/exception_form.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "platform/media/ff_decoder.h"
#include "ui_codec_form.h"

namespace vidomir {
namespace {

constexpr auto kInstallerRanName = "Ins";
constexpr auto kInstallFailed = "Ошибка установки компонентов, пожалуйста обратитесь в службу поддержки.";
constexpr std::chrono::milliseconds kRetryInterval{500};
constexpr int kMaxRetries = 5;

}  // namespace

bool TFormCodec::CheckOnInstallCodec() {
    return HasDecoder("scpr");
}

TFormCodec::TFormCodec(const QString& programFolder, std::function<bool()> codecInstalled)
    : FUi(std::make_unique<Ui::FormCodec>()),
      FCodecInstalled(std::move(codecInstalled)),
      FInstaller(std::make_unique<QProcess>()) {
    FUi->setupUi(this);
    if (OpenProgramKey().ValueExists(kInstallerRanName) && !FCodecInstalled())
        FUi->LabelInfoPanel->setText(kInstallFailed);

    FInstaller->setProgram(programFolder + "OstrelRegistry.bat");
    FInstaller->setWorkingDirectory(programFolder);
    FInstaller->setProcessChannelMode(QProcess::ForwardedChannels);
    FInstaller->setStandardInputFile(QProcess::nullDevice());
    connect(FInstaller.get(), &QProcess::finished, this, &TFormCodec::InstallerEnded);
    connect(FInstaller.get(), &QProcess::errorOccurred, this, &TFormCodec::InstallerFailed);

    FTimerException.setObjectName("TimerException");
    FTimerException.setSingleShot(true);
    FTimerException.setInterval(kRetryInterval);
    connect(&FTimerException, &QTimer::timeout, this, &TFormCodec::TimerExceptionTimer);

    connect(FUi->ButtonInstall, &QPushButton::clicked, this, &TFormCodec::RunInstaller);
    connect(FUi->ButtonSupport, &QPushButton::clicked, this, [] { OpenWebPage(messages::kSupportPage); });
    connect(FUi->ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

TFormCodec::~TFormCodec() {
    // Destroying a QProcess kills its program, and an installation must not be cut off halfway.
    if (FInstaller->state() != QProcess::NotRunning) {
        connect(FInstaller.get(), &QProcess::finished, FInstaller.get(), &QObject::deleteLater);
        std::ignore = FInstaller.release();
    }
}

void TFormCodec::RunInstaller() {
    FUi->ButtonInstall->setEnabled(false);
    FInstaller->start();
}

// What was installed is loaded only by the next start.
void TFormCodec::InstallerEnded() {
    OpenProgramKey().Write(kInstallerRanName, "Install");
    reject();
}

void TFormCodec::InstallerFailed(QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
        return;
    FUi->LabelInfoPanel->setText(kInstallFailed);
    FUi->ButtonInstall->setEnabled(true);
}

void TFormCodec::TimerExceptionTimer() {
    if (FCodecInstalled()) {
        accept();
    } else if (FRetries++ < kMaxRetries) {
        FTimerException.start();
    } else {
        ShowCrashReport(std::runtime_error("Ошибка установки компонента"), nullptr, {});
        reject();
    }
}

}  // namespace vidomir
