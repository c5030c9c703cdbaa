// Running the outside DVD tools: spumux, dvdauthor and genisoimage. No command interpreter takes part.
#pragma once

#include <QStringList>
#include <chrono>
#include <functional>
#include <stop_token>

namespace vidomir {

enum class TVideoStandard { Pal, Ntsc };

// The tool's full path, from "LibAV/Dvd" beside the program or else from the PATH. Throws when it is missing.
QString FindDvdTool(const QString& name);

struct TToolCall {
    QString Program;
    QStringList Arguments;
    // Standard input and output; without them the tool reads nothing and its output counts as messages.
    QString InputFile;
    QString OutputFile;
    TVideoStandard Standard = TVideoStandard::Pal;
    // The tools report every few megabytes, so one that is silent for this long is stuck and gets ended.
    std::chrono::milliseconds SilenceLimit = std::chrono::minutes(5);
};

// Runs the tool to its end, handing over each line that it prints. True only for the exit code 0: false when
// it does not start, dies, is stuck or is ended by the token. Blocks, so it belongs on a worker thread.
[[nodiscard]] bool RunDvdTool(const TToolCall& call, const std::stop_token& stop,
                              const std::function<void(const QString&)>& onLine);

}  // namespace vidomir
