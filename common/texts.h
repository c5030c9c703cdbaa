// Sizes, times and numbers as text.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace vidomir {

// "640x480"; "*" and the Cyrillic letter serve as the separator too. A part that is no number gives 0.
QSize ParseSizeText(const QString& text);
QString FormatSizeText(QSize size);

QString IntToStrZeroPad(qint64 value, int width);
QString ZeroPad2(qint64 value);
// "mm:ss" below an hour, else "hh:mm:ss".
QString SecondsToTimeText(qint64 seconds);

// Decimal, with blanks allowed before the number but not after it.
std::optional<qint64> ParseInteger(const QString& text);
// A finite number with a point or a comma.
std::optional<double> ParseFloat(const QString& text);
// 0 when the text is no number.
double StrToFloatAnySep(const QString& text);
// Up to 15 significant digits, with the user's decimal separator.
QString FloatToStr(double value);

// Hides a text from a casual look; applied twice it gives the text back.
QString XorScramble(QString text);

}  // namespace vidomir
