// The document root: its pages, what is selected, and the picture of it on the screen.
#pragma once

#include "graphics/paint/collections.h"
#include "graphics/view/format.h"
#include "graphics/view/view_corner.h"

namespace vidomir {

class TLvxLayer;
class TLvxPage;

// The viewport is the caller's, fills the buffer, or fits the pages into it and keeps their proportions.
enum class TLvxViewMode { vm_Custom, vm_Stretch, vm_Fit };

enum class TLvxViewClipboardMode : quint8 { vcm_ActivePage = 1, vcm_ActiveLayer = 2 };
using TLvxViewClipboardModes = QFlags<TLvxViewClipboardMode>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLvxViewClipboardModes)

enum class TLvxViewLayerCenter { vlc_Vertical, vlc_Horizontal, vlc_Absolute };
enum class TLvxViewLayerAlign {
    vla_Left,
    vla_Top,
    vla_Right,
    vla_Bottom,
    vla_MinWidth,
    vla_MaxWidth,
    vla_MinHeight,
    vla_MaxHeight,
};

// How a document is shown is no part of it.
#define LVX_SCREEN_STATE .Level = kUpdateGeometry, .Stored = false, .Recorded = false, .Assigned = false

class TLvxView : public TLvxGraphic {
    LVX_CLASS(TLvxView, TLvxGraphic);

public:
    static constexpr int kCornerStyles = 12;

    // The document

    TLvxPageCollection& Pages() const { return *mPages; }
    TLvxFormatPrint& Format() const { return *mFormat; }
    // Shared by everything under the view, and switched off until a caller enables it.
    TLvxHistory* History() const override { return mHistory.get(); }
    // "name=value" lines. A text layer with a tag shows the value of that name.
    LVX_PROPERTY_OWN_SLOT(QString, Database);
    QString DatabaseValue(const QString& name) const;

    // Leaves one empty page, which is selected.
    void Empty();
    // Resizes every page.
    virtual void FormatSizeChanged(TFloatPoint size);

    // The selection, front-most first. `signal` tells whether the change event fires.

    TLvxObjectList2& ActivePages() const { return *mActivePages; }
    TLvxObjectList2& ActiveLayers() const { return *mActiveLayers; }
    TLvxPage* GetActivePage() const;
    TLvxLayer* GetActiveLayer() const;
    int GetActivePageCount() const { return mActivePages->Count(); }
    int GetActiveLayerCount() const { return mActiveLayers->Count(); }
    bool IsSelected(const TLvxObject& pageOrLayer) const;

    // `multyMode` toggles one and keeps the others. True when it was not selected before.
    bool SelectPage(TLvxPage* page, bool multyMode);
    void DeSelectPage(TLvxPage* page, bool signal);
    void UnSelectPage(bool signal);
    bool SelectLayer(TLvxLayer* layer, bool multyMode);
    void DeSelectLayer(TLvxLayer* layer, bool signal);
    void UnSelectLayer(bool signal);

    // Centres the selected layers in the rectangle as a group, or lines them up with one another.
    void LayerCenter(const TFloatRect& rect, TLvxViewLayerCenter mode);
    void LayerAlign(TLvxViewLayerAlign mode);

    std::function<void()> OnChangeActivePage;
    std::function<void()> OnChangeActiveLayer;
    TLvxHistoryActionEvent OnHistoryAction;

    // The system clipboard

    bool Copy(TLvxViewClipboardMode mode);
    // What is cut stays in its list, marked deleted.
    bool Cut(TLvxViewClipboardMode mode);
    bool IsPaste(TLvxViewClipboardModes modes) const;
    // Pages when the clipboard holds them, else layers.
    bool Paste(float offset);
    bool PastePages();
    // Onto the active page, moved by the offset and selected.
    bool PasteLayers(float offset);

    // The screen

    LVX_PROPERTY(float, DesignScale, .Default = 1, .Range = {0.01, 100}, LVX_SCREEN_STATE);
    // Outside the pages.
    LVX_PROPERTY(TColor32, Color, .Default = kBlack32, LVX_SCREEN_STATE);
    LVX_PROPERTY(TLvxViewMode, ViewMode, .Default = TLvxViewMode::vm_Fit, LVX_SCREEN_STATE);
    LVX_PROPERTY(TFloatPoint, ViewShift, LVX_SCREEN_STATE);
    LVX_PROPERTY(TFloatPoint, ViewScale, .Default = {1, 1}, LVX_SCREEN_STATE);

    TLvxViewCorner& GetCorner(int index) const { return *mCorner.at(index); }

    // In the display's own pixels, of which `pixelRatio` make one nominal pixel.
    virtual void Resize(int width, int height, float pixelRatio = 1);
    // The pages without handles. Under a canvas it may lag behind until Screen() is called.
    const TBitmap32& Buffer() const { return mBuffer; }
    // The pages as they are now, with handles and grids.
    TBitmap32 Screen();

    // The host, which shows Screen() some time after it is called. So many changes cost one painting.
    std::function<void()> Canvas;
    void Flush() const;

    TCursor HitTest(TFloatPoint point, TLvxHitTestFlag flag) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;

protected:
    void Attach() override;
    void Construct() override;
    void Destruct() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    void Update() override;
    void Changed() override;

private:
    void FitViewport();
    void RenderBuffer();
    // Gives every text layer with a tag the database's value.
    void ShowDatabase() const;

    // Makes the selection agree with visibility that a document or the history has written.
    void SyncSelection();
    void AssignDragModes() const;
    void Fire(const std::function<void()>& event) const;
    // In one batch and one undo step.
    void MoveSelectedLayers(const std::function<TFloatRect(TFloatRect position)>& move);

    std::unique_ptr<TLvxHistory> mHistory = std::make_unique<TLvxHistory>();
    TLvxPtr<TLvxPageCollection> mPages;
    TLvxPtr<TLvxObjectList2> mActivePages;
    TLvxPtr<TLvxObjectList2> mActiveLayers;
    TLvxFormatPrint* mFormat = nullptr;

    std::array<TLvxPtr<TLvxViewCorner>, kCornerStyles> mCorner;
    TBitmap32 mBuffer;
    bool mBufferStale = false;
    float mPixelRatio = 1;
    // The design scale that the pages were last rendered at.
    float mRenderedDesign = 1;
};

}  // namespace vidomir
