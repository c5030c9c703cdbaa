#include "platform/system/parsing.h"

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

}  // namespace vidomir
