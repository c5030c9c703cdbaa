#include "platform/raster/thick_lines.h"

namespace vidomir {
namespace {

// Far more than an eye can tell apart on a page, and few enough to draw in a moment.
constexpr size_t kMaxDashes = 50'000;

void AppendDashes(std::vector<TContour>& dashes, const TContour& contour, bool closed, double dash, double gap) {
    bool inDash = true;
    // What the current dash or gap has yet to cover.
    double wanted = dash;
    dashes.push_back({contour.front()});

    const size_t segments = closed ? contour.size() : contour.size() - 1;
    for (size_t i = 0; i < segments && dashes.size() < kMaxDashes; ++i) {
        const TFixedPoint end = contour[(i + 1) % contour.size()];
        const QLineF segment(ToQPointF(contour[i]), ToQPointF(end));
        const double length = segment.length();
        double walked = 0;
        while (length - walked >= wanted && dashes.size() < kMaxDashes) {
            walked += wanted;
            if (!inDash)
                dashes.emplace_back();
            dashes.back().push_back(FixedPoint(segment.pointAt(walked / length)));
            inDash = !inDash;
            wanted = inDash ? dash : gap;
        }
        wanted -= length - walked;
        if (inDash && dashes.back().back() != end)
            dashes.back().push_back(end);
    }
}

}  // namespace

QPainterPath ThickLineArea(const TPolygon32& lines, const TLineStyle& style) {
    QPainterPathStroker stroker;
    stroker.setWidth(style.Width);
    // Qt's own mitre is cut off askew at the limit; the SVG one falls back to a bevel.
    stroker.setJoinStyle(style.Join == Qt::MiterJoin ? Qt::SvgMiterJoin : style.Join);
    stroker.setMiterLimit(4);
    stroker.setCapStyle(style.Cap);
    return stroker.createStroke(lines.ToPath());
}

std::vector<TContour> ThickLineEdges(const TPolygon32& lines, const TLineStyle& style) {
    TPolygon32 edges;
    for (const TContour& contour : lines.Contours) {
        TPolygon32 area;
        area.AddPath(ThickLineArea({.Contours = {contour}, .Closed = lines.Closed}, style));
        edges.AddPath(area.ToPath().simplified());
    }
    return std::move(edges.Contours);
}

TPolygon32 CutIntoDashes(const TPolygon32& lines, float dashLength, float gapLength) {
    TPolygon32 dashes{.Closed = false};
    if (dashLength > 0 && gapLength > 0) {
        for (const TContour& contour : lines.Contours) {
            if (!contour.empty())
                AppendDashes(dashes.Contours, contour, lines.Closed, dashLength, gapLength);
        }
    }
    return dashes;
}

}  // namespace vidomir
