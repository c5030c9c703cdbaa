#include "graphics/layers/layer_curve.h"

#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/curves.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

// Flattening multiplies the points, so what a document may bring is bounded.
constexpr qsizetype kMaxStoredPoints = 10'000;

void Shift(TFixedPoint& point, TFloatPoint offset) {
    point = FixedPoint(ToQPointF(point) + ToQPointF(offset));
}

// Equal but for what single precision and 16.16 points make of the same rectangle.
bool NearlyEqual(const TFloatRect& a, const TFloatRect& b) {
    return std::max({std::abs(a.Left - b.Left), std::abs(a.Top - b.Top), std::abs(a.Right - b.Right),
                     std::abs(a.Bottom - b.Bottom)}) < 0.002f;
}

// "x;y;x;y". An odd number of values gives no point.
TContour ParseCluster(const QString& text, qsizetype maxPoints) {
    const QStringList values = text.split(';');
    const qsizetype count = values.size() % 2 == 0 ? std::min(values.size() / 2, maxPoints) : 0;
    TContour cluster;
    for (qsizetype i = 0; i < count; ++i) {
        const TFloatPoint point{StrToFloatAny(values[2 * i], 0), StrToFloatAny(values[2 * i + 1], 0)};
        cluster.push_back(FixedPoint(ClampPoint(point, -kMaxCoordinate, kMaxCoordinate)));
    }
    return cluster;
}

QString ClusterText(const TContour& cluster) {
    QStringList values;
    for (const TFixedPoint point : cluster)
        values << FloatLiteral(FloatPoint(point).X) << FloatLiteral(FloatPoint(point).Y);
    return values.join(';');
}

}  // namespace

void TLvxLayerCurve::Construct() {
    Inherited::Construct();
    mFill = Create<TLvxStrokePolygon>(this);
    mFill->SetEnable(true);
    mFill->SetSolid(0xFF7F7F00);
}

void TLvxLayerCurve::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    Inherited::AssignProp(from, target);
    if (const auto* curve = from.As<TLvxLayerCurve>())
        mFill->Assign(curve->Fill(), target);
}

void TLvxLayerCurve::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    mPolygon->Contours.clear();
    qsizetype room = kMaxStoredPoints;
    for (const TLvxXmlNote& child : note.Notes()) {
        if (child.Name() == "Cluster")
            room -= std::ssize(mPolygon->Contours.emplace_back(ParseCluster(child.Text(), room)));
    }
    mFill->LoadNoteChild(note, pack);
}

void TLvxLayerCurve::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    for (const TContour& cluster : mPolygon->Contours)
        note.CreateNote("Cluster").SetText(ClusterText(cluster));
    mFill->SaveNoteChild(note, pack);
}

void TLvxLayerCurve::FitPointsToClient() {
    if (const TFloatRect box = mPolygon->Bounds(); !NearlyEqual(box, Client()))
        mPolygon->Transform(RectOntoRect(box, Client()));
}

void TLvxLayerCurve::FitClientToPoints() {
    if (!std::ranges::all_of(mPolygon->Contours, &TContour::empty) && !NearlyEqual(mPolygon->Bounds(), Client()))
        SetClient(mPolygon->Bounds());
}

void TLvxLayerCurve::ChangePolygon(const TPolygon32& value, const TPolygon32& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    mPolygon.Change(value, oldValue);
    FitClientToPoints();
}

void TLvxLayerCurve::ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) {
    const TLvxBatch batch(*this, kUpdateNotify);
    Inherited::ChangeLocation(value, oldValue);
    FitPointsToClient();
}

// A thicker line needs more room around the same points.
void TLvxLayerCurve::ChangeMargin(const TFloatRect& value, const TFloatRect& oldValue) {
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryPause pause(History());
    Inherited::ChangeMargin(value, oldValue);
    FitClientToPoints();
}

void TLvxLayerCurve::ForceEnd() {
    FitClientToPoints();
    Inherited::ForceEnd();
}

void TLvxLayerCurve::MovePoint(int cluster, int vertex, TFloatPoint point) {
    if (cluster < 0 || cluster >= std::ssize(mPolygon->Contours))
        return;
    TContour& points = mPolygon->Contours[cluster];
    if (vertex < 0 || vertex >= std::ssize(points) || FloatPoint(points[vertex]) == point)
        return;

    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    const TFloatPoint old = FloatPoint(points[vertex]);
    step.Record("MovePoint", 0, 0);
    step.Record("MovePointCluster", cluster, cluster);
    step.Record("MovePointVertex", vertex, vertex);
    step.Record("MovePointCoord", point, old);

    points[vertex] = FixedPoint(point);
    if (Mode() == TLvxLayerCurveMode::lcm_CubicBezier && vertex % 3 == 0) {
        for (const int control : {vertex - 1, vertex + 1}) {
            if (control >= 0 && control < std::ssize(points))
                Shift(points[control], point - old);
        }
    }
    const TLvxHistoryPause pause(History());
    if (!Drag())
        FitClientToPoints();
}

void TLvxLayerCurve::MovePoints(int cluster, TFloatPoint offset) {
    if (offset == TFloatPoint{})
        return;
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    step.Record("MovePoints", 0, 0);
    step.Record("MovePointsCluster", cluster, cluster);
    step.Record("MovePointsOffset", offset, -offset);

    for (int i = 0; i < std::ssize(mPolygon->Contours); ++i) {
        if (cluster == kAllClusters || cluster == i)
            std::ranges::for_each(mPolygon->Contours[i], [offset](TFixedPoint& point) { Shift(point, offset); });
    }
    const TLvxHistoryPause pause(History());
    if (!Drag())
        FitClientToPoints();
}

void TLvxLayerCurve::HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) {
    if (!RestoresValues(action)) {
        Inherited::HistoryAction(action, note);
        return;
    }
    const auto recorded = [&]<typename T>(const char* key, T value) {
        note.GetValue(*this, key, action, value);
        return value;
    };
    MovePoint(recorded("MovePointCluster", -1), recorded("MovePointVertex", -1),
              recorded("MovePointCoord", TFloatPoint{}));
    MovePoints(recorded("MovePointsCluster", kAllClusters), recorded("MovePointsOffset", TFloatPoint{}));
    Inherited::HistoryAction(action, note);
    // The location comes back without its change slot.
    FitPointsToClient();
}

void TLvxLayerCurve::Update() {
    SetMargin(MarginForLines(mFill->Enable() ? mFill->Width() : 0));
    MakeRoomForEffects();
    Inherited::Update();
    if (ContentIsStale())
        RenderContent(mBuffer);
}

void TLvxLayerCurve::DrawContent(TBitmap32& bitmap, const TFloatRect& /*bounds*/, const TFloatRect& client) {
    TPolygon32 lines = *mPolygon;
    const TFloatPoint shift = client.TopLeft() - lines.Bounds().TopLeft();
    lines.Transform(QTransform::fromTranslate(shift.X, shift.Y));
    BuildCurve(lines);

    const TLvxCacheScope cache(*mFill, bitmap);
    mFill->PrepareSurface(bitmap);
    mFill->DrawPolygon(bitmap, lines);
}

void TLvxLayerCurve::BuildCurve(TPolygon32& polygon) const {
    for (TContour& cluster : polygon.Contours) {
        switch (Mode()) {
            case TLvxLayerCurveMode::lcm_Flat: break;
            case TLvxLayerCurveMode::lcm_CubicBezier: cluster = CubicBezier(cluster); break;
            case TLvxLayerCurveMode::lcm_CubicSpline: cluster = CubicSpline(cluster); break;
            case TLvxLayerCurveMode::lcm_QuadraticBezier: cluster = QuadraticBezier(cluster); break;
            case TLvxLayerCurveMode::lcm_QuadraticSpline: cluster = QuadraticSpline(cluster); break;
        }
    }
}

void TLvxLayerCurve::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    Inherited::Paint(buffer, flag);
    if (!(flag & pf_Corner) || !ShowsVertices())
        return;
    for (const TContour& cluster : mPolygon->Contours) {
        for (size_t k = 1; k < cluster.size(); ++k) {
            const bool betweenControls = Mode() == TLvxLayerCurveMode::lcm_CubicBezier && k % 3 == 2;
            if (!betweenControls)
                PaintLine(buffer, FloatPoint(cluster[k - 1]), FloatPoint(cluster[k]), kVertexHandle);
        }
        for (const TFixedPoint point : cluster)
            PaintHandle(buffer, FloatPoint(point), kVertexHandle);
    }
}

std::optional<TLvxLayerCurve::TVertex> TLvxLayerCurve::VertexUnder(TFloatPoint point) const {
    const std::vector<TContour>& clusters = mPolygon->Contours;
    for (int cluster = 0; cluster < std::ssize(clusters); ++cluster) {
        for (int index = 0; index < std::ssize(clusters[cluster]); ++index) {
            const TFloatPoint vertex = ViewToScreen(FloatPoint(clusters[cluster][index]));
            if (View()->GetCorner(kVertexHandle).HitTest(point, vertex) != crNone)
                return TVertex{cluster, index};
        }
    }
    return std::nullopt;
}

TCursor TLvxLayerCurve::HitTest(TFloatPoint point, TLvxHitTestFlag flag) {
    const TFloatPoint mouse = ScreenToView(point);
    if ((flag & htf_Corner) && ShowsVertices()) {
        if (VertexUnder(point))
            return HandleCursor(kVertexHandle);
        // The line being edited is a handle too, so it can be grabbed under other layers.
        if (HitAlpha() && BufferHitTest(mouse))
            return HandleCursor(kMoveHandle);
    }
    if (!(flag & htf_Bitmap) || !View())
        return crNone;
    return (HitAlpha() ? BufferHitTest(mouse) : BoundPosition().Contains(mouse)) ? BodyCursor() : crNone;
}

void TLvxLayerCurve::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseDown(button, shift, point);
    if (!ShowsVertices())
        return;
    BeginDrag(ScreenToView(point), kVertexHandle);
    mTempBound = mPolygon->Bounds();
    mDragVertex = VertexUnder(point);
    if (mDragVertex)
        mTempPoint = FloatPoint(mPolygon->Contours[mDragVertex->Cluster][mDragVertex->Index]);
}

void TLvxLayerCurve::MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseMove(shift, point);
    if (!Drag() || !ShowsVertices())
        return;
    const TFloatPoint movement = AdvanceDrag(ScreenToView(point));
    const TLvxGridRect& grid = Page()->GridRect();
    if (mDragVertex) {
        mTempPoint = mTempPoint + movement;
        MovePoint(mDragVertex->Cluster, mDragVertex->Index, grid.Align(mTempPoint));
    } else {
        mTempBound = mTempBound + movement;
        SetClient(grid.Align(mTempBound, kMoveHandle, false));
    }
}

void TLvxLayerCurve::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseUp(button, shift, point);
    if (Drag() && ShowsVertices())
        EndDrag(kUpdateContent);
}

}  // namespace vidomir
