// What a DVD is made of: menus with their buttons, and titles.
#pragma once

#include <QRect>
#include <functional>
#include <stop_token>
#include <vector>

#include "platform/media/encode_options.h"

namespace vidomir {

enum class TDVDButtonAction { dbaJumpTitle, dbaJumpMenu, dbaPlayAll };
// What happens when a title ends.
enum class TDVDTitleAction { dtaAuto, dtaCallMenu, dtaNextTitle };

// Clockwise from the top left.
struct TCorners {
    QPoint P1;
    QPoint P2;
    QPoint P3;
    QPoint P4;
};

// Its coordinates are pixels of the DVD picture.
struct TDVDButton {
    TDVDButtonAction FAction = TDVDButtonAction::dbaJumpTitle;
    QRect FLocation;
    TCorners FCorners;
    // The highlight is the bottom edge only.
    bool FUnderline = false;
    // The number of the title or the menu, from 1.
    int FJumpValue = 1;
};

struct TDVDMenu {
    // Renders the clip and draws the three highlight pictures beside it. Buttons are cut to the picture, and
    // those outside it are removed. Blocks; returns the error text, empty on success and after a stop.
    QString SaveToFile(const QString& fileName, const TOutputOptions& preset, const std::stop_token& stop = {},
                       const std::function<void(int percent)>& onProgress = {});

    // Milliseconds.
    int FDuration = 10000;
    QString FBackgroundImage;
    QString FBackgroundMusic;
    std::vector<TDVDButton> FDVDButtons;

    // Set by SaveToFile().
    QString FOutputFileName;
    QString FImageButtonsNormal;
    QString FImageButtonsMove;
    QString FImageButtonsDown;
};

struct TDVDTitle {
    // The number by which buttons know it.
    int FIdTitle = -1;
    // The index of its menu; -1 on a DVD without one.
    int FMenu = -1;
    TDVDTitleAction FActionInEnd = TDVDTitleAction::dtaAuto;
};

using TDVDTitleDynArray = std::vector<TDVDTitle>;

// The index, or -1.
int FindTitleById(int id, const TDVDTitleDynArray& titles);

// The commands share the player's register g0, which is 1 while all titles are played in a row.
QString GetButtonCommand(const TDVDButton& button);
QString GetTitleEndCommand(const TDVDTitleDynArray& titles, int index);

}  // namespace vidomir
