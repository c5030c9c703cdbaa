// A white 600x400 page in a view that shows it at twice its size, and a mouse that works in page coordinates.
#pragma once

#include "graphics/layers/layer.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "tests/fixtures/documents.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {

class TPageFixture : public testing::Test {
protected:
    static constexpr float kZoom = 2;

    TPageFixture() {
        FView->Canvas = [] {};
        FView->Format().SetSize({600, 400});
        FView->Empty();
        Page().SetBorder({});
        FView->Resize(1200, 800);
    }

    TLvxPage& Page() const { return *FView->GetActivePage(); }

    template <typename T>
    T& Add(const TFloatRect& location = {100, 100, 300, 200}) {
        T& layer = CreateItem<T>(Page());
        layer.SetLocation(location);
        return layer;
    }

    TCursor CursorAt(TFloatPoint point) { return FView->HitTest(point * kZoom, htf_Bitmap | htf_Corner); }
    TColor32 ShownAt(int x, int y) { return FView->Screen().Pixel(Round(x * kZoom), Round(y * kZoom)); }

    // In two steps, as a hand would not jump.
    void Drag(TFloatPoint from, TFloatPoint by, Qt::KeyboardModifiers keys = {}) {
        CursorAt(from);
        FView->MouseDown(Qt::LeftButton, keys, from * kZoom);
        FView->MouseMove(keys, (from + by / 2) * kZoom);
        FView->MouseMove(keys, (from + by) * kZoom);
        FView->MouseUp(Qt::LeftButton, keys, (from + by) * kZoom);
    }
    void Click(TFloatPoint point, Qt::KeyboardModifiers keys = {}) { Drag(point, {}, keys); }

    QImage Printed() {
        TBitmap32 picture = Surface(0, 0);
        Page().Print(picture);
        return picture.Image();
    }

    // The change must alter the print and be one step, whose undo and redo bring back the prints around it.
    void ExpectOneUndoStep(const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        TLvxHistory& history = *FView->History();
        history.SetEnable(true);
        const int stepsBefore = history.Current();
        const QImage before = Printed();
        change();
        const QImage after = Printed();
        EXPECT_FALSE(after == before);
        ASSERT_EQ(history.Current(), stepsBefore + 1);
        history.Undo();
        EXPECT_LE(Difference(Printed(), before), 0.05);
        history.Redo();
        EXPECT_LE(Difference(Printed(), after), 0.05);
    }

    const TLvxPtr<TLvxView> FView = Create<TLvxView>();
};

}  // namespace vidomir::test
