// store_bench: reading a project file store, every key of it, costs time in proportion to its size.

#include <QTemporaryDir>

#include "bench.h"
#include "common/store/project_file.h"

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

void Measure() {
    const QTemporaryDir folder;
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
