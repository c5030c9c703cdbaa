#include "platform/raster/glyph_outlines.h"

#include <QFontMetricsF>
#include <QTransform>

namespace vidomir {

TLineOutline OutlineOfLine(const TFontFace& face, const QString& line) {
    // Large enough that the rounding of advances to 1/64 pixel cannot be seen at any size.
    constexpr int kReferenceHeight = 256;
    QFont font(face.Family);
    font.setPixelSize(kReferenceHeight);
    font.setBold(face.Bold);
    font.setItalic(face.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);

    const QString text = QString(line).replace('\t', "    ");
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);

    const QFontMetricsF metrics(font);
    const QRectF cell(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    const QTransform toUnit = QTransform::fromScale(1.0 / kReferenceHeight, 1.0 / kReferenceHeight);
    return {toUnit.map(glyphs), toUnit.mapRect(cell | glyphs.controlPointRect())};
}

}  // namespace vidomir
