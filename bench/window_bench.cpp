// window_bench PROJECT.qdr: how long the real main window holds its GUI thread while it plays, is dragged and
// changes steps, and how much processor time it takes when paused. It needs a display and saves nothing.
// window_bench PROJECT.qdr OUTPUT.mp4: the same for an export from the window, with export_bench's default settings.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/desktop/window_settings.h"
#include "app/ui/main_form.h"
#include "bench.h"
#include "common/ui/pos_bar.h"
#include "common/ui/skin.h"
#include "export/ui/export_pages.h"

using namespace vidomir;
using namespace std::chrono_literals;

namespace {

// The longest gap between the beats of a 1 ms timer is the longest that input would have had to wait.
void MeasureHolds(const char* activity, const std::function<void()>& run) {
    std::vector<double> gapsMs;
    QElapsedTimer sinceBeat;
    QTimer heartbeat;
    heartbeat.callOnTimeout([&] {
        gapsMs.push_back(sinceBeat.nsecsElapsed() / 1e6);
        sinceBeat.start();
    });
    sinceBeat.start();
    heartbeat.start(1ms);
    run();
    ReportFigure(QString("GUI thread held while %1, ms").arg(activity), Percentile(gapsMs, 100), 50,
                 QString::asprintf("99 %% of the waits are under %.1f", Percentile(gapsMs, 99)));
}

void Measure(const char* activity, std::chrono::milliseconds interval, const std::function<void(int)>& act) {
    QTimer user;
    user.callOnTimeout([&act, count = 0]() mutable { act(count++); });
    user.start(interval);
    MeasureHolds(activity, [] { RunEventsFor(6s); });
}

void SendMouse(TPosbar& bar, QEvent::Type type, qint64 position) {
    const QPoint point = bar.PointOf(position);
    QMouseEvent event(type, point, bar.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &event);
}

void MeasureWindow(TMainForm& form) {
    TWorkspace& workspace = form.Workspace();
    workspace.GoTo(TStep::Music);
    RunEventsFor(500ms);
    Measure("playing", 100ms, [&](int) { workspace.Playback().Play(); });

    TPosbar& bar = *form.findChild<QWidget*>("PlayerPanel")->findChild<TPosbar*>("ProgressBar");
    SendMouse(bar, QEvent::MouseButtonPress, bar.Min());
    Measure("dragging", 16ms,
            [&](int count) { SendMouse(bar, QEvent::MouseMove, bar.Min() + count / 2 % (bar.Max() - bar.Min() + 1)); });
    SendMouse(bar, QEvent::MouseButtonRelease, bar.Min());

    Measure("changing steps", 250ms, [&](int count) { workspace.GoTo(static_cast<TStep>(count % 5)); });

    workspace.GoTo(TStep::Music);
    workspace.Playback().Play();
    RunEventsFor(500ms);
    workspace.Playback().Pause();
    // The sound device is held for a little longer, in case the user goes on.
    RunEventsFor(3s);
    ReportFigure("paused, % of a core", 100 * ProcessorMilliseconds([] { RunEventsFor(5s); }) / 5000, 1);
}

void MeasureExport(TMainForm& form, const QString& outputFile) {
    auto& pages = *form.findChild<TExportPages*>();
    form.Workspace().GoTo(TStep::CreateVideo);
    for (const char* button : {"PanelCreateVideo", "PanelFormatMp4", "ButtonCodec3"})
        pages.findChild<QAbstractButton*>(button)->click();
    auto& bitrate = *pages.findChild<QLineEdit*>("EditBitrate");
    bitrate.selectAll();
    bitrate.insert("4000");

    QTimer::singleShot(0, [&] {
        auto& dialog = *form.findChild<QFileDialog*>("SaveDialog1");
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(outputFile).absoluteFilePath());
        static_cast<QDialog&>(dialog).accept();
    });
    pages.Next();

    // Nobody is there to close the notice.
    pages.disconnect(SIGNAL(VideoCreated()));
    QElapsedTimer clock;
    clock.start();
    MeasureHolds("exporting", [&] {
        while (pages.Converting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    if (pages.Page() != TExportPage::PageEndConvert)
        Fail("The export has failed.");
    std::printf("exported in %.2f s\n", clock.elapsed() / 1000.0);
}

// The project, and the output if there is one.
void OpenAndMeasure(const QStringList& arguments) {
    TMainForm form(arguments[0]);
    form.resize(1920, 1080);
    form.show();
    do
        RunEventsFor(500ms);
    while (form.Workspace().Session().Opening());
    if (!form.Workspace().Project().IsOpen())
        Fail("The project does not open.");
    if (arguments.size() == 2)
        MeasureExport(form, arguments[1]);
    else
        MeasureWindow(form);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: window_bench PROJECT.qdr [OUTPUT.mp4]\n", stderr);
        return 2;
    }
    // The user's settings, recent projects and running recorder are none of this window's business.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path()));

    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    ApplySkin();
    RecordFirstStart();
    return RunBenchmark([] { OpenAndMeasure(QApplication::arguments().mid(1)); });
}
