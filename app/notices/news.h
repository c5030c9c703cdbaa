// The maker's news: its download and its text format.
#pragma once

#include <QImage>

#include "app/notices/download.h"

namespace vidomir {

struct TNewsFiles {
    // Empty when it could not be fetched.
    QString Text;
    // Null when there is none.
    QImage Picture;
};

// Blocks, so it belongs on a worker thread.
TNewsFiles FetchNews(const TNoticeSources& sources, std::stop_token stop);

struct TNewsItem {
    int Id = -1;
    QString Title;
    QString ButtonCaption;
    QString Body;
    // Pixels to add to the dialog.
    QSize ExtraSize{0, 0};
};

// Nothing for an item that is incomplete, inactive, not newer than the last one shown, or not meant for this program.
std::optional<TNewsItem> ParseNews(const QString& text, int lastShownId);

// The item's page on the maker's site.
QString NewsPage(int id);

}  // namespace vidomir
