// The layer of open lines, straight or curved, whose points are dragged one by one.
#pragma once

#include "graphics/layers/layer.h"
#include "graphics/paint/fill.h"

namespace vidomir {

enum class TLvxLayerCurveMode { lcm_Flat, lcm_CubicBezier, lcm_CubicSpline, lcm_QuadraticBezier, lcm_QuadraticSpline };

// Outside a drag, the box of all points is the client rectangle: a change of either carries the other along.
class TLvxLayerCurve : public TLvxLayer {
    LVX_CLASS(TLvxLayerCurve, TLvxLayer);

public:
    static constexpr int kAllClusters = -1;

    // In the page's coordinates. Each contour is a cluster: a line of its own.
    LVX_PROPERTY_OWN_SLOT(TPolygon32, Polygon, .Default = {.Closed = false}, .Stored = false);
    LVX_PROPERTY(TLvxLayerCurveMode, Mode, .Last = TLvxLayerCurveMode::lcm_QuadraticSpline);
    TLvxStrokePolygon& Fill() const { return *mFill; }

    // A point of a cubic Bézier curve takes its two control points along.
    void MovePoint(int cluster, int vertex, TFloatPoint point);
    void MovePoints(int cluster, TFloatPoint offset);

    void HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) override;
    TCursor HitTest(TFloatPoint point, TLvxHitTestFlag flag) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;

protected:
    void Construct() override;
    void Update() override;
    void ForceEnd() override;
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    void ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) override;
    void ChangeMargin(const TFloatRect& value, const TFloatRect& oldValue) override;
    void DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) override;
    // Replaces each cluster by the line that the mode draws for it.
    virtual void BuildCurve(TPolygon32& polygon) const;

private:
    struct TVertex {
        int Cluster;
        int Index;
    };

    void FitPointsToClient();
    void FitClientToPoints();
    bool ShowsVertices() const { return View() && DragMode() == TLvxLayerDragMode::ldm_Polygon; }
    // `point` is on the screen.
    std::optional<TVertex> VertexUnder(TFloatPoint point) const;

    // Not a part, since a document has it after the clusters.
    TLvxPtr<TLvxStrokePolygon> mFill;

    // A drag holds one vertex, or else the whole curve. Both places are before any snapping.
    std::optional<TVertex> mDragVertex;
    TFloatPoint mTempPoint;
    TFloatRect mTempBound;
};

}  // namespace vidomir
