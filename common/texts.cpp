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

QString DataSizeText(qint64 bytes) {
    static const char* const kUnits[] = {"КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"};
    if (bytes < 1024) {
        // 1 байт, 2 байта, 5 байт, 12 байт, 23 байта.
        const bool few = bytes % 100 / 10 != 1 && bytes % 10 >= 2 && bytes % 10 <= 4;
        const char* word = few ? "байта" : "байт";
        return QString("%1 %2").arg(bytes).arg(QString::fromUtf8(word));
    }
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    for (; value >= 1024 && unit + 1 < int(std::size(kUnits)); ++unit)
        value /= 1024;
    return QLocale().toString(value, 'f', 2) + ' ' + QString::fromUtf8(kUnits[unit]);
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
