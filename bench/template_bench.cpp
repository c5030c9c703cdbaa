// template_bench: a template whose 20 picture layers name one RLE TGA of 8000x8000 pixels, opened in the slide
// editor's own window: how long until its page shows, the memory that the editor then holds at most, and the
// longest time that the window does not answer meanwhile. It runs off the screen unless QT_QPA_PLATFORM says
// otherwise, in a home of its own.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "bench.h"
#include "common/ui/skin.h"
#include "dvd/templates/template_library.h"
#include "dvd/ui/slide_wizard.h"
#include "graphics/layers/layer_image.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

constexpr char kName[] = "huge";
constexpr int kLayers = 20;
constexpr int kSide = 8000;
constexpr double kOpenLimitMs = 2000;
constexpr double kMemoryLimitMib = 300;
// What a user takes for a window that answers.
constexpr double kStallLimitMs = 100;
constexpr int kTickMs = 5;

// In a process of its own, so that its drawing of the preview is not counted.
void MakeTemplate(const QString& folder) {
    const QString picture = folder + "huge.tga";
    RunFfmpeg({"-f", "lavfi", "-i", QString("color=c=0x3070b0:s=%1x%1").arg(kSide), "-frames:v", "1", "-pix_fmt",
               "bgra", "-rle", "1", picture});
    const TTemplateLibrary library(TTemplateKind::Slide);
    const auto view = Create<TLvxView>();
    view->Format().SetSize({720, 576});
    view->Empty();
    TLvxPage& page = *view->GetActivePage();
    for (int index = 0; index < kLayers; ++index) {
        auto& layer = CreateItem<TLvxLayerPicture>(page);
        layer.SetLocation(TFloatRect{20.f + 30 * index, 20.f + 20 * index, 220.f + 30 * index, 220.f + 20 * index});
        layer.Image().SetFileName(picture);
    }
    if (const QString error = library.SaveTemplate(*view, kName); !error.isEmpty())
        Fail(error);
}

void ResetPeakMemory() {
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        Fail("The peak memory cannot be reset.");
}

void Measure() {
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {"--make", QDir::tempPath() + '/'}) != 0)
        Fail("The template could not be made.");

    TFormSlideWizard window({});
    window.show();
    auto& list = *window.findChild<QListWidget*>("ViewerMenu");
    const auto found = list.findItems(kName, Qt::MatchExactly);
    if (found.isEmpty())
        Fail("The template is not in the list.");
    list.setCurrentItem(found.first());
    auto& pages = *window.findChild<QStackedWidget*>("PageControl");
    const QWidget* templates = pages.currentWidget();
    RunEventsFor(std::chrono::milliseconds(200));

    // A tick that comes late tells how long the window did not answer.
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, double(sinceTick.nsecsElapsed()) / 1e6 - kTickMs);
        sinceTick.restart();
    });
    ResetPeakMemory();
    const double before = PeakMemoryMib();
    ticks.start(kTickMs);
    clock.start();
    sinceTick.start();
    window.findChild<QPushButton*>("ButtonNext")->click();
    while (pages.currentWidget() == templates || !window.findChild<QPushButton*>("ButtonNext")->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The page is on the screen once it has been painted.
    QCoreApplication::processEvents();
    const double openedMs = double(clock.nsecsElapsed()) / 1e6;
    ticks.stop();

    ReportFigure("open a template of 20 layers of 8000x8000, ms", openedMs, kOpenLimitMs);
    ReportFigure("and the editor's peak memory then, MiB", PeakMemoryMib(), kMemoryLimitMib,
                 QString("%1 MiB before").arg(before, 0, 'f', 0));
    ReportFigure("the longest the window did not answer, ms", longestStall, kStallLimitMs);
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    // The library's work folder and the user's templates go into this home.
    const QTemporaryDir home;
    if (qEnvironmentVariable("VIDOMIR_BENCH_HOME").isEmpty()) {
        qputenv("VIDOMIR_BENCH_HOME", home.path().toLocal8Bit());
        for (const char* variable :
             {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            qputenv(variable, home.path().toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (argc == 3 && QString(argv[1]) == "--make")
        return vidomir::RunBenchmark([&] { vidomir::MakeTemplate(argv[2]); });
    vidomir::ApplySkin();
    return vidomir::RunBenchmark(vidomir::Measure);
}
