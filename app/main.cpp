// The editor's entry: one instance at a time, the codec check, and then the main window.
#include <cstdlib>

#include "app/startup/editor_application.h"
#include "app/startup/single_instance.h"
#include "app/ui/codec_form.h"
#include "app/ui/main_form.h"
#include "common/app_data_manager.h"
#include "common/paths.h"
#include "common/ui/dialog_holder.h"
#include "platform/system/instance_lock.h"
#include "platform/system/quick_exit.h"

namespace vidomir {
namespace {

bool CodecIsReady() {
    return TFormCodec::CheckOnInstallCodec() || TDialogHolder<TFormCodec>(ProgramPath())->exec() == QDialog::Accepted;
}

int RunEditor(TEditorApplication& application) {
    const QString argument = QApplication::arguments().value(1);
    const TInstanceLock instance(kInstanceName);
    if (instance.AlreadyExists()) {
        YieldToRunningEditor(argument);
        return EXIT_SUCCESS;
    }
    if (!CodecIsReady())
        return EXIT_FAILURE;

    const TAppDataManager userDataFolder;
    TMainForm mainForm(argument);
    application.SetMainForm(&mainForm);
    // The program runs until its window has closed and the recorder has ended.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&mainForm, &TMainForm::Finished, &application, &QApplication::quit);
    mainForm.show();
    return QApplication::exec();
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    int code = EXIT_FAILURE;
    vidomir::TEditorApplication application(argc, argv);
    try {
        code = vidomir::RunEditor(application);
    } catch (...) {
        application.Report(std::current_exception());
    }
    // By now every window of ours is closed, every file and setting written and every worker joined. What is left
    // is the libraries' own teardown, in which Qt waits for any name lookup of the notices that the network has not
    // answered yet: as long as the resolver's time-outs, seconds after the window has gone. So the process ends here,
    // once a sanitized build has looked for leaks.
    vidomir::QuickExit(code);
}
