// Runs an export to its end and keeps what it told.
#pragma once

#include "export/pipeline/video_export.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {

struct TExportRun {
    // `prepare` may connect to the export before it starts.
    TExportRun(const TProjectState& project, const TOutputOptions& options, const QString& file,
               const std::function<void(TVideoExport&)>& prepare = {}) {
        TVideoExport conversion;
        int ends = 0;
        QObject::connect(&conversion, &TVideoExport::Logged, [this](const QString& line) { Log.append(line); });
        QObject::connect(&conversion, &TVideoExport::Warned, [this](const QString& text) { Warnings.append(text); });
        QObject::connect(&conversion, &TVideoExport::Finished, [&](const TExportResult& result) {
            Result = result;
            ++ends;
        });
        if (prepare)
            prepare(conversion);
        EXPECT_TRUE(conversion.Start(project, options, file));
        EXPECT_TRUE(WaitUntil([&] { return ends > 0; }, std::chrono::minutes(4)));
        EXPECT_EQ(ends, 1);
    }

    bool Done() const { return Result.End == TJobEnd::Done; }

    TExportResult Result{{TJobEnd::Failed, "not ended"}};
    QStringList Log;
    QStringList Warnings;
};

}  // namespace vidomir::test
