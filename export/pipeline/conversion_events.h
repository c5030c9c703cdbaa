// What a conversion tells while it works. Any event may be left empty; all come on worker threads.
#pragma once

#include <QImage>
#include <functional>

namespace vidomir {

struct TConversionEvents {
    // Rises from 0 to 100.
    std::function<void(int percent)> OnProgress;
    // The frame being encoded, about once a second.
    std::function<void(const QImage& frame)> OnPreview;
    std::function<void(const QString& line)> OnLog;

    void Progress(int percent) const {
        if (OnProgress)
            OnProgress(percent);
    }
    void Log(const QString& line) const {
        if (OnLog)
            OnLog(line);
    }
    // The line stands out between two empty ones.
    void LogApart(const QString& line) const {
        Log({});
        Log(line);
        Log({});
    }
};

}  // namespace vidomir
