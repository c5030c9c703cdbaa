// make_sample FOLDER [WIDTHxHEIGHT]: writes a sample project there, as the recorder would, and prints the path of its
// ".qdr" file. A sample that is there already is left as the user has edited it.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <future>

#include "common/texts.h"
#include "platform/system/errors.h"
#include "project/document/project_io.h"
#include "tools/recorder/avi_writer.h"
#include "tools/recorder/wav_writer.h"
#include "tools/sample/lesson.h"

namespace vidomir::sample {
namespace {

constexpr QSize kDefaultSize(1280, 720);
constexpr int kRate = 25;
constexpr int kKeyInterval = 100;
constexpr int kSegments = 3;
constexpr int kSegmentFrames = kLessonSeconds * kRate / kSegments;

void WriteSegment(const QString& recordingFile, int index, QSize size) {
    const TLessonScreen screen(size);
    TScreenVideoWriter video(size, kRate, kKeyInterval);
    for (int frame = index * kSegmentFrames; frame < (index + 1) * kSegmentFrames; ++frame)
        video.Add(screen.At(static_cast<double>(frame) / kRate));
    video.Save(SegmentFileName(recordingFile, index));
}

QString MakeSample(const QDir& folder, QSize size) {
    TProjectState project{.ProjectName = QStringLiteral("Пример урока"), .OpenFileNewMode = true};
    const QString baseName = folder.absoluteFilePath(project.ProjectName);
    project.XMLProjectFile = WithProjectExtension(baseName);
    if (ReadProjectFile(project.XMLProjectFile).Failure == TReadFailure::None)
        return project.XMLProjectFile;
    if (!folder.mkpath("."))
        Fail("Cannot create " + folder.path());

    const QString recordingFile = baseName + ".sp";
    std::vector<std::future<void>> segments;
    for (int index = 0; index < kSegments; ++index)
        segments.push_back(std::async(std::launch::async, WriteSegment, recordingFile, index, size));
    project.AudioFileName = baseName + ".wav";
    WriteWav(project.AudioFileName, kLessonSeconds, LessonSound);
    for (std::future<void>& segment : segments)
        segment.get();

    project.Recording = MeasureRecording(recordingFile, kSegments);
    project.CutEnd = project.Recording.DurationSec();
    SaveToFile(project, project.XMLProjectFile);
    return project.XMLProjectFile;
}

}  // namespace
}  // namespace vidomir::sample

int main(int argc, char** argv) {
    using namespace vidomir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const QSize size = arguments.size() == 3 ? ParseSizeText(arguments[2]) : sample::kDefaultSize;
    if (arguments.size() < 2 || arguments.size() > 3 || size.isEmpty()) {
        std::fputs("Usage: make_sample FOLDER [WIDTHxHEIGHT]\n", stderr);
        return 2;
    }
    try {
        std::puts(QFile::encodeName(sample::MakeSample(arguments[1], size)).constData());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
