// store_bench: reading a project file store, every key of it, costs time in proportion to its size.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/store/project_file.h"

namespace vidomir {
namespace {

QString Key(int index) {
    return "Music" + QString::number(index);
}

void Measure(const QString& fileName, int keys) {
    TProjectFile written(fileName);
    written.OpenFile(false);
    TElementDocXML* root = written.AddElementXML("Root", nullptr);
    for (int i = 0; i < keys; ++i)
        written.WriteInteger(root, Key(i), 1);
    written.FlushXML();

    QElapsedTimer timer;
    timer.start();
    TProjectFile read(fileName);
    read.OpenFile(true);
    qint64 found = 0;
    for (int i = 0; i < keys; ++i)
        found += read.ReadInteger(nullptr, Key(i), 0);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("store: %7lld keys read in %6.1f ms, %.2f us a key\n", found, ms, ms * 1000 / keys);
}

}  // namespace
}  // namespace vidomir

int main() {
    const QTemporaryDir folder;
    for (const int keys : {10'000, 100'000, 1'000'000})
        vidomir::Measure(folder.filePath("store.dat"), keys);
}
