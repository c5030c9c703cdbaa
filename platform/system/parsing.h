// Numbers and sizes read from text.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace vidomir {

// Decimal, with blanks allowed before the number but not after it.
std::optional<qint64> ParseInteger(const QString& text);
// A finite number with a point or a comma.
std::optional<double> ParseFloat(const QString& text);
// "640x480"; "*" and the Cyrillic letter serve as the separator too. A part that is no number gives 0.
QSize ParseSizeText(const QString& text);

}  // namespace vidomir
