#include "common/texts.h"

#include <QLocale>
#include <cmath>
#include <utility>

namespace vidomir {
namespace {

int SizePart(const QString& text) {
    const qint64 value = ParseInteger(text).value_or(0);
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

}  // namespace

QSize ParseSizeText(const QString& text) {
    // The Latin letter, the star, and the Cyrillic letter in both cases.
    const QString lowerLatin = QString(text).replace('X', 'x');
    for (const QChar separator : QStringView(u"x*хХ")) {
        if (const qsizetype at = lowerLatin.indexOf(separator); at >= 0)
            return {SizePart(text.left(at)), SizePart(text.mid(at + 1))};
    }
    return {SizePart(text), 0};
}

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

std::optional<qint64> ParseInteger(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && text.back().isDigit() ? std::optional(value) : std::nullopt;
}

std::optional<double> ParseFloat(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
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
