// Running the outside DVD tools: spumux, dvdauthor and genisoimage. No command interpreter takes part.
#pragma once

#include <QStringList>
#include <chrono>
#include <functional>
#include <stop_token>

namespace vidomir {

enum class TVideoStandard { Pal, Ntsc };

// The tool's full path, from "LibAV/Dvd" beside the program or else from the PATH. Throws, naming the missing
// program, when it is not there.
QString FindDvdTool(const QString& name);

struct TToolCall {
    QString Program;
    QStringList Arguments;
    // Standard input and output; without them the tool reads nothing and its output counts as messages.
    QString InputFile;
    QString OutputFile;
    // Where the tool writes: a failure there is first laid to its free space and to the file size limit.
    QString WrittenFolder;
    TVideoStandard Standard = TVideoStandard::Pal;
    // The tools report every few megabytes, so one that is silent for this long is stuck and gets ended.
    std::chrono::milliseconds SilenceLimit = std::chrono::minutes(5);
};

struct TToolEnd {
    // Only for the exit code 0: not when the tool does not start, dies, is stuck or is ended by the token.
    bool Succeeded = false;
    // Why it failed, for the user; empty on success and after a stop.
    QString Reason;
};

// Runs the tool to its end, handing over each line that it prints. Blocks, so it belongs on a worker thread.
[[nodiscard]] TToolEnd RunDvdTool(const TToolCall& call, const std::stop_token& stop,
                                  const std::function<void(const QString&)>& onLine);

// For a tool that has reported an error of its own: a full disk or the file size limit where the tool wrote, or
// else that the tool reported an error.
QString ToolErrorReason(const TToolCall& call);

// The reason first, then the tool's own words, which say more to whoever helps the user.
QString WithToolsWords(const QString& reason, const QString& line);

}  // namespace vidomir
