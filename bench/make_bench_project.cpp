// make_bench_project FOLDER: writes the projects that bench/run measures, of a 1920x1080 screen full of small print.
// "short.qdr" makes a video of 110 s, with slides, music and a voice-over; "long.qdr" is all that ten times over, and
// "forty.qdr" 22 times, some 40 minutes.

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <future>
#include <numbers>
#include <random>

#include "bench.h"
#include "platform/raster/picture_file.h"
#include "platform/system/files.h"
#include "project/document/project_io.h"
#include "tools/recorder/avi_writer.h"
#include "tools/recorder/wav_writer.h"

namespace vidomir {
namespace {

// The yardsticks in bench/run repeat the times below.
constexpr QSize kScreen(1920, 1080);
constexpr int kRate = 12;
constexpr int kKeyInterval = 200;
constexpr int kSegments = 3;
constexpr int kSegmentSec = 40;
constexpr int kSlideSec = 5;
constexpr int kCutBeginSec = 10;
constexpr int kVideoSec = 110;
constexpr int kMusicSec = 55;
constexpr int kVoiceStartSec = 20;
constexpr int kVoiceSec = 60;

// Two screens of it, one above the other.
QImage TextPage() {
    constexpr int kLineHeight = 18;
    const QStringList words =
        QString("экран запись урок кадр звук слайд музыка голос файл диск 1080 (25) и в на").split(' ');
    QImage page(kScreen.width(), 2 * kScreen.height(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font("Arial");
    font.setPixelSize(14);
    painter.setFont(font);
    std::minstd_rand random;
    for (int y = kLineHeight; y < page.height(); y += kLineHeight) {
        QString line;
        while (line.size() < 300)
            line += words[random() % words.size()] + ' ';
        painter.setPen(random() % 5 ? Qt::black : Qt::darkBlue);
        painter.drawText(0, y, line);
    }
    return page;
}

// The text scrolls for the first two seconds of every ten. The pointer never rests, so every frame is a new one.
void WriteSegment(const QString& fileName, const QImage& page, int firstFrame) {
    constexpr int kPeriod = 10 * kRate;
    constexpr int kScrolling = 2 * kRate;
    constexpr int kScrollStep = 8;
    TScreenVideoWriter video(kScreen, kRate, kKeyInterval);
    for (int frame = firstFrame; frame < firstFrame + kSegmentSec * kRate; ++frame) {
        const int steps = frame / kPeriod * kScrolling + std::min(frame % kPeriod, kScrolling);
        QImage screen = page.copy({{0, steps * kScrollStep % kScreen.height()}, kScreen});
        const QPointF pointer(960 + 800 * std::sin(frame / 40.0), 540 + 400 * std::cos(frame / 25.0));
        QPainter(&screen).fillRect(QRectF(pointer, QSizeF(14, 22)), Qt::red);
        video.Add(screen);
    }
    video.Save(fileName);
}

QString WriteTone(const QString& fileName, double hertz, int seconds) {
    WriteWav(fileName, seconds, [=](double time) { return 0.25 * std::sin(2 * std::numbers::pi * hertz * time); });
    return fileName;
}

TSlide WriteSlide(const QString& fileName, QRgb color) {
    if (!WritePicture(fileName, TBitmap32(720, 408, color).Image()))
        Fail("Cannot write " + fileName);
    return {.FileName = fileName, .DurationSec = kSlideSec};
}

void WriteProject(const QString& folder, const QString& name, int times) {
    TProjectState project{.ProjectName = name, .OpenFileNewMode = true};
    project.Recording = MeasureRecording(folder + "screen.sp", kSegments * times);
    project.CutBegin = kCutBeginSec;
    project.CutEnd = kCutBeginSec + kVideoSec * times - 2 * kSlideSec;
    project.FirstBMP = WriteSlide(folder + "intro.bmp", 0xFFF07F1E);
    project.SecondBMP = WriteSlide(folder + "outro.bmp", 0xFF4A505A);
    project.AudioFileName = WriteTone(folder + name + ".wav", 440, kSegments * kSegmentSec * times);
    project.MicroFileName = WriteTone(folder + "voice.wav", 700, kVoiceSec);
    project.SleepTimeMicro = kVoiceStartSec;
    const TSoundParams music{WriteTone(folder + "music.wav", 1100, kMusicSec), kMusicSec * 1000, 0, kMusicSec * 1000};
    project.AudioList.assign(kVideoSec / kMusicSec * times, music);
    project.VolumeMusic.BarPosition = 3;
    SaveToFile(project, WithProjectExtension(folder + name));
}

void WriteProjects() {
    constexpr int kLongTimes = 10;
    constexpr int kFortyMinutesTimes = 22;
    QCommandLineParser arguments;
    ParseArguments(arguments, {{"FOLDER", "An empty folder."}});
    const QString folder = WithSeparator(QFileInfo(arguments.positionalArguments()[0]).absoluteFilePath());
    const auto segment = [&](int index) { return SegmentFileName(folder + "screen.sp", index); };

    const QImage page = TextPage();
    std::vector<std::future<void>> writers;
    for (int index = 0; index < kSegments; ++index)
        writers.push_back(
            std::async(std::launch::async, WriteSegment, segment(index), page, index * kSegmentSec * kRate));
    for (std::future<void>& writer : writers)
        writer.get();
    for (int index = kSegments; index < kSegments * kFortyMinutesTimes; ++index) {
        if (!QFile::link(segment(index % kSegments), segment(index)))
            Fail("Cannot create " + segment(index));
    }
    WriteProject(folder, "short", 1);
    WriteProject(folder, "long", kLongTimes);
    WriteProject(folder, "forty", kFortyMinutesTimes);
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return vidomir::RunBenchmark(vidomir::WriteProjects);
}
