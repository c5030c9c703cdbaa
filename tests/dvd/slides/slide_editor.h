// An open slide editor, and the user's way around it.
#pragma once

#include <QTabWidget>

#include "dvd/ui/slide_wizard.h"
#include "dvd/ui/template_viewer.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/ui/project_view.h"
#include "graphics/view/page.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {

class SlideEditor : public testing::Test {
protected:
    SlideEditor() { Open(); }

    void Open() {
        Window.reset();
        Window.emplace("Урок");
        Show(*Window);
    }

    template <typename T = QWidget>
    T& Find(const QString& name) {
        return Child<T>(*Window, name);
    }
    // A template is read on a worker, and "Далее" is pressed again only once it has come.
    void Press(const QString& name) {
        Click(*Window, name);
        ASSERT_TRUE(WaitUntil([this] { return Loaded(); }));
    }
    bool Loaded() { return !Window->isVisible() || Find("ButtonNext").isEnabled(); }
    TTemplateViewer& Thumbnails() { return Find<TTemplateViewer>("ViewerMenu"); }
    TLvxProjectView& Control() { return Find<TLvxProjectView>("ProjectViewMenu"); }
    TLvxView& View() { return Control().View(); }
    TLvxPage& Page() { return *View().GetActivePage(); }

    // Where one of the layer's points is in the control.
    QPoint PlaceOf(const TLvxLayer& layer, int corner) {
        return (ToQPointF(layer.ViewToScreen(layer.GetCornerPosition(corner))) / Control().devicePixelRatio())
            .toPoint();
    }

    void ShowTab(const QString& name) { Find<QTabWidget>("PageControlEditor").setCurrentWidget(&Find(name)); }

    // A file of one colour.
    static QString Picture(const QString& fileName, QRgb color) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(color);
        EXPECT_TRUE(picture.save(fileName));
        return fileName;
    }

    TLvxLayerImage& AddPictures(const QString& fileNames) {
        ShowTab("TabSheetImage");
        Dialogs.ExpectFileDialog(fileNames);
        Press("ButtonAddImage");
        return dynamic_cast<TLvxLayerImage&>(*View().GetActiveLayer());
    }

    TDialogScript Dialogs;
    std::optional<TFormSlideWizard> Window;
};

}  // namespace vidomir::test
