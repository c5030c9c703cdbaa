// Runs one piece of the editor's work in a way that tests/faults/run can break: saves that it kills, work on a
// full disk, exports and DVD builds that it cancels or closes at a chosen moment, and an hour-long recording.
// Every command prints what happened and exits 0 when the program behaved, 1 when it did not.

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "bench/bench.h"
#include "common/texts.h"
#include "dvd/authoring/dvd_builder.h"
#include "dvd/authoring/dvd_preset.h"
#include "dvd/authoring/page_menus.h"
#include "dvd/templates/template_library.h"
#include "export/pipeline/video_export.h"
#include "export/presets/formats.h"
#include "graphics/view/view.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/parsing.h"
#include "project/document/project_io.h"
#include "project/video/preview_engine.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"

namespace vidomir {
namespace {

// Set when the work ended with an error, so that the exit code tells it.
bool Failed = false;

void Say(const QString& line) {
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

const QStringList& Arguments() {
    static const QStringList arguments = QCoreApplication::arguments().mid(2);
    return arguments;
}

const QString& Argument(qsizetype index) {
    if (index >= Arguments().size())
        Fail("Too few arguments; see the head of tests/faults/run.");
    return Arguments()[index];
}

int Milliseconds(qsizetype index) {
    return static_cast<int>(ParseInteger(Argument(index)).value_or(0));
}

// Two versions of the project that differ in size as well as in content.
std::pair<TProjectState, TProjectState> TwoVersions(const QString& fileName) {
    TProjectState first = OpenProject(fileName);
    TProjectState second = first;
    second.VolumeMusic.BarPosition = 3;
    second.CutBegin = std::min<qint64>(1, second.CutEnd);
    if (!second.AudioFileName.isEmpty())
        second.AudioList.push_back({.FileName = second.AudioFileName, .Duration = 1000, .CutEnd = 1000});
    return {first, second};
}

// save PROJECT: writes PROJECT.a and PROJECT.b the first time, says "ready", then saves the two over PROJECT in
// turn until killed.
void SaveForEver() {
    const QString fileName = Argument(0);
    const QString firstFile = fileName + ".a";
    const bool again = FileExists(firstFile);
    const auto [first, second] = TwoVersions(again ? firstFile : fileName);
    if (!again) {
        SaveToFile(first, firstFile);
        SaveToFile(second, fileName + ".b");
        SaveToFile(first, fileName);
    }
    Say("ready");
    for (bool which = false;; which = !which)
        SaveToFile(which ? first : second, fileName);
}

// save-once PROJECT: saves the second version over it once.
void SaveOnce() {
    SaveToFile(TwoVersions(Argument(0)).second, Argument(0));
    Say("saved");
}

// template TEMPLATE OUTPUT.zemt: loads a template and saves it again under another name.
void SaveTemplate() {
    const TTemplateLibrary library(TTemplateKind::Slide);
    const TLvxPtr<TLvxView> view = Create<TLvxView>();
    if (const QString error = library.LoadTemplate(*view, Argument(0)); !error.isEmpty())
        Fail(error);
    if (const QString error = library.SaveTemplateFile(*view, Argument(1)); !error.isEmpty())
        Fail(error);
    Say("saved");
}

TOutputOptions Mp4Options(QSize size, int rate) {
    TFormatManager formats;
    TMediaFormat* format = formats.Format(formats.FindFormat("mp4"));
    TOutputOptions options;
    format->SaveParams(options);
    options.FrameSize = FormatSizeText(size);
    options.FrameRate = QString::number(rate);
    options.VideoBitrate = 800'000;
    return options;
}

// After `ms`, cancels the work, or with "close" destroys its owner as a closing window does.
template <typename TWork>
void StopLater(std::unique_ptr<TWork>& work, int ms, void (TWork::*cancel)()) {
    const bool close = Arguments().value(3) == "close";
    QTimer::singleShot(ms, [&work, close, cancel] {
        if (!work)
            return;
        if (!close) {
            ((*work).*cancel)();
            return;
        }
        work.reset();
        Say("closed");
        QCoreApplication::quit();
    });
}

// export PROJECT OUTPUT MS [cancel|close]
void Export() {
    const TProjectState project = OpenProject(Argument(0));
    auto conversion = std::make_unique<TVideoExport>();
    QObject::connect(conversion.get(), &TVideoExport::Finished, [](const TExportResult& result) {
        Failed = result.End == TJobEnd::Failed;
        Say(result.End == TJobEnd::Done        ? QString("done")
            : result.End == TJobEnd::Cancelled ? QString("cancelled")
                                               : "failed: " + result.Error);
        QCoreApplication::quit();
    });
    if (!conversion->Start(project, Mp4Options({320, 180}, 15), Argument(1)))
        Fail("The export did not start.");
    StopLater(conversion, Milliseconds(2), &TVideoExport::Cancel);
    QCoreApplication::exec();
}

// dvd PROJECT OUTPUT.iso MS [cancel|close] [TEMPLATE]
void MakeDvd() {
    const TProjectState project = OpenProject(Argument(0));
    const TDvdFrame frame{};
    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    TLvxPtr<TLvxView> menus;
    if (const QString menu = Arguments().value(4); !menu.isEmpty()) {
        menus = Create<TLvxView>();
        if (const QString error = library.LoadTemplate(*menus, menu, {project.ProjectName}); !error.isEmpty())
            Fail(error);
    }
    auto builder = std::make_unique<TDVDBuilder>(ProjectConversion(project));
    SetDvdContent(*builder, menus.get(), frame, library.WorkFolder());
    builder->SetBurn(false);
    builder->SetBuildISO(true);
    builder->SetISOFileName(Argument(1));
    QObject::connect(builder.get(), &TDVDBuilder::OnFinish, [&builder] {
        Failed = !builder->Stopped() && !builder->Errors().isEmpty();
        Say(builder->Stopped()            ? QString("cancelled")
            : builder->Errors().isEmpty() ? QString("done")
                                          : "failed: " + builder->Errors());
        QCoreApplication::quit();
    });
    const TPreset preset = GetPreset(frame);
    if (const QString error = builder->StartDVDBuild(library.WorkFolder(), &preset, true); !error.isEmpty())
        Fail(error);
    StopLater(builder, Milliseconds(2), &TDVDBuilder::StopDVDBuild);
    QCoreApplication::exec();
}

// The hour: 60 segments of a minute at 5 frames a second, numbered frames, and a beep at the start of every
// minute whose pitch names the minute.
constexpr int kLongRate = 5;
constexpr int kBeepMs = 500;
double BeepHz(int minute) {
    return 1000 + 200 * (minute % 10);
}

// long-make FOLDER
void MakeLongProject() {
    test::TProjectOptions options;
    options.Video = {.Size = {160, 96}, .Rate = kLongRate, .KeyInterval = 50};
    options.SegmentSeconds.assign(60, 60);
    options.CutBegin = 30;
    options.CutEnd = 3590;
    options.IntroSec = 3;
    options.OutroSec = 2;
    options.Folder = WithSeparator(Argument(0));
    options.Name = "Час";
    TProjectState project = test::MakeProject(options);

    project.AudioFileName = FolderOf(project.XMLProjectFile) + "Час.wav";
    QString pitch = "0";
    for (int minute = 9; minute >= 0; --minute)
        pitch = QString("if(eq(mod(floor(t/60),10),%1),%2,%3)").arg(minute).arg(BeepHz(minute)).arg(pitch);
    // Commas inside a filter's option are escaped, or they would part filters.
    const QString beep =
        QString("0.25*sin(2*PI*t*%1)*lt(mod(t,60),%2)").arg(pitch).arg(kBeepMs / 1000.0).replace(",", "\\,");
    if (QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                     "aevalsrc=" + beep + ":s=22050:d=3600", project.AudioFileName}) != 0)
        Fail("ffmpeg could not write the sound.");
    SaveToFile(project, project.XMLProjectFile);
    Say(project.XMLProjectFile);
}

void WaitFor(TPreviewEngine& engine) {
    QEventLoop loop;
    QObject::connect(&engine, &TPreviewEngine::SeekFinished, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &TPreviewEngine::Failed, &loop, [&] { loop.exit(1); });
    if (loop.exec() != 0)
        Fail("The recording does not play.");
}

// long-check PROJECT OUTPUT.mp4: opens, seeks, exports, and compares the export's last minutes with the recording.
void CheckLongProject() {
    bool good = true;
    const auto expect = [&good](bool held, const QString& what) {
        good &= held;
        Say((held ? "ok      " : "FAULT   ") + what);
    };

    QElapsedTimer clock;
    clock.start();
    const TProjectState project = OpenProject(Argument(0));
    Say(QString("opened %1 segments, %2 s, in %3 s")
            .arg(project.Recording.ArrFileName.size())
            .arg(project.Recording.DurationSec())
            .arg(clock.elapsed() / 1000.0));

    TPreviewEngine engine;
    engine.OpenRecordingForPreview(project.Recording);
    for (const double time : {3575.3, 61.0, 1799.9, 3599.5}) {
        engine.SeekPreview(time);
        WaitFor(engine);
        const int number = test::FrameNumberOf(engine.Frame());
        expect(number == static_cast<int>(time * kLongRate) % 4096,
               QString("seek to %1 s shows frame %2").arg(time).arg(number));
    }

    clock.restart();
    TVideoExport conversion;
    TExportResult result;
    QObject::connect(&conversion, &TVideoExport::Finished, [&](const TExportResult& end) {
        result = end;
        QCoreApplication::quit();
    });
    const QString output = Argument(1);
    conversion.Start(project, Mp4Options({160, 96}, 10), output);
    QCoreApplication::exec();
    if (result.End != TJobEnd::Done)
        Fail("The export failed: " + result.Error);
    Say(QString("exported in %1 s, peak memory %2 MiB").arg(clock.elapsed() / 1000.0).arg(PeakMemoryMib()));

    const double intro = project.FirstBMP.LengthSec();
    const double length = static_cast<double>(project.TotalLengthSec());
    expect(std::abs(test::Probe(output).Seconds() - length) < 0.2,
           QString("lasts %1 s of %2").arg(test::Probe(output).Seconds()).arg(length));

    // The last minutes of the cut, decoded by ffmpeg alone.
    const double from = intro + 3290 - static_cast<double>(project.CutBegin);
    const QString tail = output + ".tail.wav";
    if (QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-y", "-ss", QString::number(from), "-i", output, "-vn",
                                     "-ac", "1", "-ar", "44100", tail}) != 0)
        Fail("ffmpeg could not read the export's sound.");
    const test::TSound sound = test::DecodeSound(tail);
    for (int minute = 55; minute <= 59; ++minute) {
        const double expected = intro + minute * 60 - static_cast<double>(project.CutBegin) - from;
        const double onset = sound.Onset(BeepHz(minute), 0.25, std::max(expected - 5, 0.0));
        expect(std::abs(onset - expected) <= 0.05,
               QString("the beep of minute %1 is off by %2 ms").arg(minute).arg(std::round((onset - expected) * 1000)));
    }
    for (const double time : {3300.5, 3500.1, 3589.5}) {
        const QString still = output + ".still.png";
        const double at = intro + time - static_cast<double>(project.CutBegin);
        if (QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-y", "-ss", QString::number(at), "-i", output,
                                         "-frames:v", "1", still}) != 0)
            Fail("ffmpeg could not read the export's picture.");
        const int number = test::FrameNumberOf(QImage(still));
        const int wanted = static_cast<int>(time * kLongRate) % 4096;
        expect(
            std::abs(number - wanted) <= 1,
            QString("at %1 s of the recording the export shows frame %2 (due: %3)").arg(time).arg(number).arg(wanted));
    }
    if (!good)
        Fail("The hour-long recording did not come out right.");
}

void Run() {
    const std::map<QString, void (*)()> commands{
        {"save", SaveForEver}, {"save-once", SaveOnce},        {"template", SaveTemplate},      {"export", Export},
        {"dvd", MakeDvd},      {"long-make", MakeLongProject}, {"long-check", CheckLongProject}};
    const auto command = commands.find(QCoreApplication::arguments().value(1));
    if (command == commands.end())
        Fail("Usage: fault_driver save|save-once|template|export|dvd|long-make|long-check ...");
    command->second();
}

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    // Menus need fonts, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return vidomir::RunBenchmark(vidomir::Run) != 0 || vidomir::Failed ? 1 : 0;
}
