// The list of updates on the product's site.
#pragma once

#include "app/notices/download.h"

namespace vidomir {

enum class TUpdateState { CheckFailed = 1, UpToDate, NewVersion };

struct TUpdateInfo {
    static constexpr int kMaxNotes = 5;

    TUpdateState State = TUpdateState::CheckFailed;
    // Both only for a new version.
    QString Version;
    QStringList Notes;
};

// A text that does not begin with a version, such as an error page, is a failed check.
TUpdateInfo ParseUpdateList(const QString& text);
// Blocks, so it belongs on a worker thread.
TUpdateInfo FetchUpdateInfo(const TNoticeSources& sources, std::stop_token stop);

}  // namespace vidomir
