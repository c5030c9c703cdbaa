// fuzzer READER CORPUS [libFuzzer options]. tests/fuzz/run starts it.

#include <QGuiApplication>
#include <cstdio>

#include "tests/fuzz/readers.h"
#include "tests/support/support.h"

namespace {

const vidomir::test::TReader* reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace vidomir::test;
    if (*argc < 3 || !Readers().contains((*argv)[1])) {
        for (const auto& [name, unused] : Readers())
            std::puts(name.c_str());
        std::exit(*argc == 1 ? 0 : 1);
    }
    reader = &Readers().at((*argv)[1]);
    (*argv)[1] = (*argv)[0];
    ++*argv;
    --*argc;

    static const TSandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    // Never destroyed: libFuzzer leaves through exit(), when Qt's own statics may be gone already.
    [[maybe_unused]] static const auto* application = new QGuiApplication(qtArgc, *argv);

    if (const QFileInfo corpus((*argv)[1]); corpus.isDir()) {
        int number = 0;
        for (const QByteArray& seed : reader->Seeds())
            PutFile(corpus.filePath() + "/seed-" + QString::number(++number), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader->Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
