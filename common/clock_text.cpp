#include "common/clock_text.h"

#include <QTime>
#include <algorithm>

namespace vidomir {

QString SecondsToClockText(qint64 seconds) {
    constexpr qint64 kDay = 24 * 3600;
    return QTime(0, 0).addSecs(static_cast<int>(seconds % kDay)).toString("hh:mm:ss");
}

qint64 ParseHmsToSeconds(const QString& text) {
    if (text.size() != 8)
        return 0;
    const auto part = [&text](int from) -> qint64 { return text.mid(from, 2).toUInt(); };
    return part(0) * 3600 + std::min<qint64>(part(3), 59) * 60 + std::min<qint64>(part(6), 59);
}

}  // namespace vidomir
