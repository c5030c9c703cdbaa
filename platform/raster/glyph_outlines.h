// A line of text as vector outlines.
#pragma once

#include <QPainterPath>
#include <QString>

namespace vidomir {

struct TFontFace {
    QString Family;
    bool Bold = false;
    bool Italic = false;
};

// For a font one unit high, with the origin on the baseline. The outlines are not hinted, so they scale
// exactly and are the same on every display.
struct TLineOutline {
    QPainterPath Glyphs;
    // Holds all the ink and at least the font's ascent, descent and the line's advance, so that a line does
    // not jump while it is typed.
    QRectF Bounds;
};

// Letters that the font lacks come from another. Needs a QGuiApplication.
TLineOutline OutlineOfLine(const TFontFace& face, const QString& line);

}  // namespace vidomir
