// Sizes, times and numbers as text.
#pragma once

#include <QSize>
#include <QString>

#include "platform/system/parsing.h"

namespace vidomir {

QString FormatSizeText(QSize size);

QString IntToStrZeroPad(qint64 value, int width);
QString ZeroPad2(qint64 value);
// "mm:ss" below an hour, else "hh:mm:ss".
QString SecondsToTimeText(qint64 seconds);

// A file's size as a Russian reader writes it, in units of 1024: "17 байт", "1,82 КБ", "3,40 МБ".
QString DataSizeText(qint64 bytes);

// 0 when the text is no number.
double StrToFloatAnySep(const QString& text);
// Up to 15 significant digits, with the user's decimal separator.
QString FloatToStr(double value);

// Hides a text from a casual look; applied twice it gives the text back.
QString XorScramble(QString text);

}  // namespace vidomir
