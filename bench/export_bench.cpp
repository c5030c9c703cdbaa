// Opens a project and exports it through the editor's own code, and prints the time and memory that it took.

#include "bench.h"
#include "common/paths.h"
#include "common/texts.h"
#include "export/pipeline/video_export.h"
#include "export/presets/formats.h"
#include "project/document/project_io.h"

namespace vidomir {
namespace {

TOutputOptions CatalogueOptions(const QString& outputFile) {
    const QString extension = ExtensionOf(outputFile).mid(1).toLower();
    TFormatManager formats;
    TMediaFormat* format = formats.Format(formats.FindFormat(extension));
    if (!format)
        Fail(QString("No container has the extension \"%1\".").arg(extension));
    if (extension == "mp4")
        format->SetIndexVideoCodec(static_cast<int>(format->GetVideoCodecs().indexOf("H.264 HQ")));
    TOutputOptions options;
    format->SaveParams(options);
    return options;
}

void Export() {
    QCommandLineParser arguments;
    arguments.addOptions({{"size", "Frame size (the recording's).", "WxH"},
                          {"rate", "Frames a second (30).", "R", "30"},
                          {"bitrate", "Video bit rate (4000).", "KBITS", "4000"}});
    ParseArguments(arguments, {{"PROJECT", "The project file."},
                               {"OUTPUT", "The file to write; its extension chooses the container."}});

    QElapsedTimer clock;
    clock.start();
    const TProjectState project = OpenProject(arguments.positionalArguments()[0]);
    const QString outputFile = arguments.positionalArguments()[1];

    TOutputOptions options = CatalogueOptions(outputFile);
    const QSize size = arguments.isSet("size") ? ParseSizeText(arguments.value("size")) : project.Recording.FrameSize();
    const qint64 kilobits = ParseInteger(arguments.value("bitrate")).value_or(0);
    if (size.isEmpty() || kilobits <= 0 || kilobits > INT_MAX / 1000)
        Fail("The size or the bit rate is no positive number.");
    options.FrameSize = FormatSizeText(size);
    options.FrameRate = arguments.value("rate");
    options.VideoBitrate = static_cast<int>(kilobits * 1000);

    TVideoExport conversion;
    TExportResult result;
    qint64 openedMs = 0;
    QObject::connect(&conversion, &TVideoExport::VideoStarted, [&] { openedMs = clock.elapsed(); });
    QObject::connect(&conversion, &TVideoExport::Finished, [&](const TExportResult& end) {
        result = end;
        QCoreApplication::quit();
    });
    conversion.Start(project, options, outputFile);
    QCoreApplication::exec();
    if (result.End != TJobEnd::Done)
        Fail(result.Error);
    std::printf("%lld s of video in %.2f s (checks and opening %.2f s), peak memory %.0f MiB\n",
                project.TotalLengthSec(), double(clock.elapsed()) / 1000, double(openedMs) / 1000, PeakMemoryMib());
}

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    return vidomir::RunWithoutWindow(argc, argv, vidomir::Export);
}
