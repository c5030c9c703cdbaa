// Turns menu clips and title videos into a DVD-Video folder with spumux and dvdauthor.
#pragma once

#include <QRect>
#include <vector>

#include "platform/disc/dvd_tools.h"

namespace vidomir {

enum class TDvdAuthorAspectRatio { daar16_9, daar4_3 };

struct TDvdAuthorButton {
    QString Name;
    // In dvdauthor's command language.
    QString Command;
    // In pixels of the menu picture.
    QRect Rect;
};

struct TDVDAuthorMenu {
    // The rendered clip, and the file that gets the clip with its highlights.
    QString MenuSrc;
    QString MenuDst;
    // Highlight pictures, in which black is transparent.
    QString MenuImagesNormal;
    QString MenuImagesMove;
    QString MenuImagesDown;
    std::vector<TDvdAuthorButton> Buttons;
};

struct TDvdAuthorTitle {
    QString TitleFile;
    // Runs when the title ends.
    QString TitleCommand = "call menu;";
};

class TDvdAuthor {
public:
    // Throws when the tools are missing.
    TDvdAuthor();

    void AddMenu(TDVDAuthorMenu menu) { FListMenus.push_back(std::move(menu)); }
    void AddTitle(TDvdAuthorTitle title) { FListTitles.push_back(std::move(title)); }
    void ClearMenus() { FListMenus.clear(); }
    void ClearTitles() { FListTitles.clear(); }

    // Blocks until the tools have ended; the token ends them at once. The outcome is in Errors().
    void GenerateDVD(const std::stop_token& stop = {});

    // Empty when all went well.
    const QString& Errors() const { return FErrors; }
    // Every line that the tools printed.
    const QStringList& Log() const { return FLog; }

    // An existing folder for the tools' job files.
    QString TempPath;
    // Gets VIDEO_TS.
    QString DvdPath;
    TDvdAuthorAspectRatio AspectRatio = TDvdAuthorAspectRatio::daar16_9;
    TVideoStandard Standard = TVideoStandard::Pal;

private:
    void RunSpumux(const TDVDAuthorMenu& menu, const std::stop_token& stop);
    void RunDvdauthor(const std::stop_token& stop);
    void Run(TToolCall call, const QString& failure, const std::stop_token& stop);
    QString WriteJob(const QString& name, const QByteArray& xml) const;
    QByteArray SpumuxJob(const TDVDAuthorMenu& menu) const;
    QByteArray DvdauthorJob() const;

    QString FSpumux;
    QString FDvdauthor;
    std::vector<TDVDAuthorMenu> FListMenus;
    std::vector<TDvdAuthorTitle> FListTitles;
    QStringList FLog;
    QString FErrors;
};

}  // namespace vidomir
