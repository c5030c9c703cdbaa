// Times written "hh:mm:ss", as the players and the trim edits show them.
#pragma once

#include <QString>

namespace vidomir {

// The time of day that many seconds after midnight.
QString SecondsToClockText(qint64 seconds);
// Minutes and seconds above 59 count as 59 and a part that is no number as 0. Any length but 8 gives 0.
qint64 ParseHmsToSeconds(const QString& text);

}  // namespace vidomir
