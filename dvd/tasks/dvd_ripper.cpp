#include "dvd/tasks/dvd_ripper.h"

#include "common/bitmaps.h"
#include "common/messages.h"

namespace vidomir {
namespace {

// A title that is longer than this is a film.
constexpr double kLongestBonusSeconds = 600;
constexpr int kPreviewSize = 80;

bool HasIndex(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

}  // namespace

TDVDItems MakeDVDItems(const std::vector<std::optional<TDVDTitleDescription>>& titles) {
    TDVDItems items(titles.size());
    int films = 0;
    int bonuses = 0;
    for (int index = 0; index < std::ssize(titles); ++index) {
        if (!titles[index])
            continue;
        const TDVDTitleDescription& title = *titles[index];
        const bool isFilm = title.DurationSeconds > kLongestBonusSeconds;
        items[index] = {.Enabled = isFilm,
                        .FilmIndex = isFilm ? films++ : -1,
                        .BonusIndex = isFilm ? -1 : bonuses++,
                        .Title = title,
                        .Param = {.Title = index,
                                  .FromChapter = 1,
                                  .ToChapter = title.ChapterCount,
                                  .AudioID = title.AudioTrackCount > 0 ? title.FirstAudioId : 0,
                                  .AudioChannels = 2,
                                  .Deinterlace = -1},
                        .EncodingChapters = std::vector<bool>(title.ChapterCount)};
    }
    return items;
}

QString TDVDRipper::OpenDVDFolder(const QString& folder) {
    FDVDItems.clear();
    FDVDPreviews.clear();

    const auto titles = EnumDVDTitles(folder);
    if (titles.empty())
        return messages::kNoDvdInFolder;
    if (std::ranges::none_of(titles, [](const auto& title) { return title.has_value(); }))
        return messages::kNoDvdTitles;

    FDVDFolder = folder;
    FDVDItems = MakeDVDItems(titles);
    for (const TDVDItem& item : FDVDItems)
        FDVDPreviews.push_back({.ChaptersPreview = std::vector<QImage>(item.Title.ChapterCount)});
    return {};
}

void TDVDRipper::GetFileNames(QStringList& names, TDVDItems& items) const {
    names.clear();
    items.clear();
    if (!QFileInfo::exists(FDVDFolder))
        return;

    for (int title = 0; title < std::ssize(FDVDItems); ++title) {
        const TDVDItem& item = FDVDItems[title];
        for (int chapter = -1; chapter < std::ssize(item.EncodingChapters); ++chapter) {
            if (chapter == -1 ? item.Enabled : item.EncodingChapters[chapter]) {
                names += GetDVDParams(title, chapter);
                items.push_back(item);
            }
        }
    }
}

QString TDVDRipper::GetDVDParams(int title, int chapter) const {
    if (!HasIndex(FDVDItems, title))
        return {};
    const TDVDParams& params = FDVDItems[title].Param;
    return "opendvd:" + FDVDFolder +
           QString::asprintf(
               "|Title=%d,FromChapter=%d,ToChapter=%d,AudioID=%d,SubtitleID=%d,AudioChannels=%d,Deinterlace=%d",
               title + 1, chapter == -1 ? params.FromChapter : chapter + 1,
               chapter == -1 ? params.ToChapter : chapter + 1, params.AudioID, params.SubtitleID, params.AudioChannels,
               params.Deinterlace);
}

void TDVDRipper::SetPreview(QImage bitmap, int title, int chapter) {
    if (!HasIndex(FDVDPreviews, title))
        return;
    ResizeBitmap(bitmap, kPreviewSize, kPreviewSize, true);
    TDVDItemPreview& previews = FDVDPreviews[title];
    if (chapter == -1)
        previews.MainPreview = bitmap;
    else if (HasIndex(previews.ChaptersPreview, chapter))
        previews.ChaptersPreview[chapter] = bitmap;
}

QImage TDVDRipper::GetPreview(int title, int chapter) const {
    if (!HasIndex(FDVDPreviews, title))
        return {};
    const TDVDItemPreview& previews = FDVDPreviews[title];
    if (HasIndex(previews.ChaptersPreview, chapter))
        return previews.ChaptersPreview[chapter].isNull() ? FBlankChapter : previews.ChaptersPreview[chapter];
    return previews.MainPreview.isNull() ? FBlankTitle : previews.MainPreview;
}

}  // namespace vidomir
