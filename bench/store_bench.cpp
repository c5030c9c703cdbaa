// store_bench: reading a project file store, every key of it, costs time in proportion to its size; a project
// with thousands of music entries opens in little memory; a save in a folder full of planted hidden names costs
// what a save costs elsewhere.

#include <QDir>
#include <QTemporaryDir>

#include "bench.h"
#include "common/store/project_file.h"
#include "platform/system/files.h"
#include "project/document/project_io.h"

namespace vidomir {
namespace {

QString Key(int index) {
    return "Music" + QString::number(index);
}

double MicrosecondsPerKey(const QString& fileName, int keys) {
    TProjectFile written(fileName);
    written.OpenFile(false);
    TElementDocXML* root = written.AddElementXML("Root", nullptr);
    for (int i = 0; i < keys; ++i)
        written.WriteInteger(root, Key(i), 1);
    written.FlushXML();

    qint64 found = 0;
    const double ms = Milliseconds([&] {
        TProjectFile read(fileName);
        read.OpenFile(true);
        for (int i = 0; i < keys; ++i)
            found += read.ReadInteger(nullptr, Key(i), 0);
    });
    if (found != keys)
        Fail("The store has lost keys.");
    return ms * 1000 / keys;
}

// The median of a few saves of a small file into the folder.
double SaveMilliseconds(const QString& folder) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
        times.push_back(Milliseconds([&] { WriteWholeFile(folder + "a.qdr", "a project"); }));
    return Percentile(times, 50);
}

// Each a dangling link of the very form of a killed save's hidden file, as an archive could carry them.
void MeasureSweep(const QString& folder) {
    const QString plain = folder + "plain/";
    const QString planted = folder + "planted/";
    QDir().mkpath(plain);
    QDir().mkpath(planted);
    constexpr int kPlanted = 300'000;
    for (int i = 0; i < kPlanted; ++i)
        QFile::link(planted + "gone", planted + QString::asprintf(".vidomir-%016x.qdr", i));
    const double plainMs = SaveMilliseconds(plain);
    const double before = PeakMemoryMib();
    const double plantedMs = SaveMilliseconds(planted);
    const double grown = PeakMemoryMib() - before;
    ReportFigure("a save beside 300000 planted links / elsewhere", plantedMs / plainMs, 3,
                 QString::asprintf("%.2f ms / %.2f ms, %.1f MiB more", plantedMs, plainMs, grown));
    ReportFigure("memory that the planted links cost a save, MiB", grown, 16);
}

// A project with that many music entries, all of one file with a long name, as a save writes it.
void MeasureManyMusic(const QString& folder) {
    const QString music = folder + QString(100, u'м') + ".mp3";
    RunFfmpeg({"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", "1", "-y", music});
    RunFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=64x48:r=10", "-t", "2", "-c:v", "zmbv", "-f", "avi", "-y",
               folder + "a.sp"});
    TProjectFile file(folder + "many.qdr");
    file.OpenFile(false);
    TProjectState project;
    project.ProjectName = "many";
    project.Recording.FileName = folder + "a.sp";
    project.AudioList.assign(20'000, {.FileName = music, .Duration = 1000, .CutEnd = 1000});
    SaveToXML(project, file);
    file.FlushXML();
    const double mib = QFileInfo(file.FileName()).size() / 1048576.0;

    const double before = PeakMemoryMib();
    TProjectState opened;
    const double ms = Milliseconds([&] { opened = OpenProject(file.FileName()); });
    if (opened.AudioList.size() != project.AudioList.size())
        Fail("The project has lost music.");
    const double grown = PeakMemoryMib() - before;
    ReportFigure("memory to open a project of 20000 music, per MiB", grown / mib, 4,
                 QString::asprintf("%.1f MiB for %.1f MiB in %.0f ms", grown, mib, ms));
}

void Measure() {
    const QTemporaryDir folder;
    MeasureSweep(folder.filePath("sweep/"));
    MeasureManyMusic(folder.filePath(""));
    const double small = MicrosecondsPerKey(folder.filePath("small.dat"), 10'000);
    const double large = MicrosecondsPerKey(folder.filePath("large.dat"), 1'000'000);
    // A search through all keys would give 100; the limit leaves room for a store that outgrows the caches.
    ReportFigure("reading a key of 1000000 / of 10000", large / small, 5,
                 QString::asprintf("%.2f us / %.2f us", large, small));
}

}  // namespace
}  // namespace vidomir

int main() {
    return vidomir::RunBenchmark(vidomir::Measure);
}
