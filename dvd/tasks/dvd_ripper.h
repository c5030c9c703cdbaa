// Lists the titles and chapters of a DVD folder and names the picked ones as inputs for an encoder.
#pragma once

#include <QImage>
#include <QStringList>
#include <vector>

#include "platform/disc/dvd_titles.h"

namespace vidomir {

struct TDVDParams {
    // From 0; chapters count from 1.
    int Title = 0;
    int FromChapter = 0;
    int ToChapter = 0;
    int AudioID = 0;
    int SubtitleID = 0;
    int AudioChannels = 0;
    int Deinterlace = 0;
};

struct TDVDItem {
    // The whole title is picked. Films are proposed, bonus titles are not.
    bool Enabled = false;
    // The title's place among the films or among the bonus titles; the other is -1.
    int FilmIndex = -1;
    int BonusIndex = -1;
    TDVDTitleDescription Title;
    TDVDParams Param;
    // The chapters that are picked one by one.
    std::vector<bool> EncodingChapters;
};

struct TDVDItemPreview {
    QImage MainPreview;
    std::vector<QImage> ChaptersPreview;
};

using TDVDItems = std::vector<TDVDItem>;
using TDVDPreviews = std::vector<TDVDItemPreview>;

// One item for each title; that of a title without a description stays empty.
TDVDItems MakeDVDItems(const std::vector<std::optional<TDVDTitleDescription>>& titles);

// Titles and chapters are indexed from 0 here, and the chapter -1 stands for the whole title.
class TDVDRipper {
public:
    // Returns the error text, empty on success. After a failure there are no items.
    QString OpenDVDFolder(const QString& folder);

    const QString& DVDFolder() const { return FDVDFolder; }
    const TDVDItems& DVDItems() const { return FDVDItems; }
    // For picking. Throws for a title outside the items.
    TDVDItem& Item(int title) { return FDVDItems.at(title); }

    // The input names of everything picked, and beside each its title's item.
    void GetFileNames(QStringList& names, TDVDItems& items) const;
    // Empty for a title outside the items.
    QString GetDVDParams(int title, int chapter) const;

    void SetPreview(QImage bitmap, int title, int chapter);
    // A placeholder where none was set; null for a title outside the items.
    QImage GetPreview(int title, int chapter) const;
    void SetBlankTitle(const QImage& picture) { FBlankTitle = picture; }
    void SetBlankChapter(const QImage& picture) { FBlankChapter = picture; }

private:
    QString FDVDFolder;
    TDVDItems FDVDItems;
    QImage FBlankTitle;
    QImage FBlankChapter;
    TDVDPreviews FDVDPreviews;
};

}  // namespace vidomir
