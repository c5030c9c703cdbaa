// What the editors keep in the Data text of a page (music and duration) and of a layer (its button action).
#pragma once

#include <QStringList>

namespace vidomir {

class TLvxGraphic;

// Data may hold other codes than these.
enum class TActionCode { None, JumpTitle, PlayAll, NextPage, PreviousPage, FirstPage, LastPage };

struct TLayerAction {
    TActionCode Code = TActionCode::None;
    int Title = 1;
};

// A line break at the very end starts no further line.
QStringList DataLines(const TLvxGraphic& graphic);

// Line 1 of a layer's Data, "<code>x<title>". Writing keeps the other lines.
TLayerAction LayerAction(const TLvxGraphic& layer);
void SetLayerAction(TLvxGraphic& layer, TLayerAction action);

// Lines 1 and 2 of a page's Data.
struct TMenuSettings {
    // Not necessarily a file: the editor writes a placeholder text where there is no music.
    QString MusicFile;
    int DurationIndex = 1;
};

TMenuSettings MenuSettings(const TLvxGraphic& page);
void SetMenuSettings(TLvxGraphic& page, const TMenuSettings& settings);

}  // namespace vidomir
