#include "common/texts.h"

#include <QLocale>

namespace vidomir {

QString FormatSizeText(QSize size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

QString IntToStrZeroPad(qint64 value, int width) {
    return QString::number(value).rightJustified(width, '0');
}

QString ZeroPad2(qint64 value) {
    return IntToStrZeroPad(value, 2);
}

QString SecondsToTimeText(qint64 seconds) {
    if (seconds < 3600)
        return ZeroPad2(seconds / 60) + ':' + ZeroPad2(seconds % 60);
    return ZeroPad2(seconds / 3600) + ':' + SecondsToTimeText(seconds % 3600);
}

double StrToFloatAnySep(const QString& text) {
    return ParseFloat(text).value_or(0);
}

QString FloatToStr(double value) {
    const QString text = QString::number(value, 'G', 15).remove('+');
    // Only these two separators are read back.
    return QLocale().decimalPoint() == "," ? QString(text).replace('.', ',') : text;
}

QString XorScramble(QString text) {
    // Small, so that a surrogate stays a surrogate of its kind and the result is well-formed text.
    constexpr char16_t kMask = 0x02A5;
    for (QChar& unit : text)
        unit = QChar(unit.unicode() ^ kMask);
    return text;
}

}  // namespace vidomir
