#include <QFontDatabase>

#include "dvd/authoring/page_menus.h"
#include "dvd/templates/page_picture.h"
#include "dvd/templates/template_library.h"
#include "dvd/templates/wizard_data.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/system/files.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {
namespace {

// Loads each template of the library, and checks what all have in common before handing its page on.
void ForEachTemplate(const TTemplateLibrary& library, const TTemplateSubject& subject,
                     const std::function<void(TLvxPage&, const QString& preview)>& check) {
    const auto view = Create<TLvxView>();
    for (const QString& preview : library.Previews()) {
        SCOPED_TRACE(preview);
        ASSERT_EQ(library.LoadTemplate(*view, TTemplateLibrary::TemplateOf(preview), subject), "");
        ASSERT_EQ(view->Pages().Count(), 1);
        TLvxPage& page = *view->GetActivePage();
        EXPECT_GE(page.Layers().ItemsOf<TLvxLayerText>().size(), 2u);
        for (const TLvxLayerText* layer : page.Layers().ItemsOf<TLvxLayerText>()) {
            EXPECT_TRUE(QFontDatabase::hasFamily(layer->Text().Font())) << layer->Text().Font();
            EXPECT_EQ(page.Location().United(layer->BoundPosition()), page.Location()) << layer->Text().Text();
        }
        for (const TLvxLayerImage* layer : page.Layers().ItemsOf<TLvxLayerImage>())
            EXPECT_TRUE(layer->Image().FileName().startsWith(library.WorkFolder()));
        check(page, preview);
    }
}

// Through the same compression, so that even one lost caption stands out.
void ExpectLikePreview(TLvxPage& page, const QString& preview) {
    const QString rendered = NewFolder() + "page.jpg";
    ASSERT_TRUE(SavePageAsImage(&page, std::nullopt, rendered));
    EXPECT_LT(Difference(ReadPicture(rendered), ReadPicture(preview)), 0.05);
}

TEST(ShippedTemplates, FourteenSlidesLoadAndRenderLikeTheirPreviews) {
    const TTemplateLibrary library(TTemplateKind::Slide);
    ASSERT_EQ(library.Previews().size(), 14);
    EXPECT_EQ(NameOf(library.Previews().first()), "1.jpg");
    ForEachTemplate(library, {}, ExpectLikePreview);
}

TEST(ShippedTemplates, MenusLoadAndRenderLikeTheirPreviews) {
    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    ASSERT_GE(library.Previews().size(), 6);
    ForEachTemplate(library, {.ProjectName = "Мой урок"}, ExpectLikePreview);
}

TEST(ShippedTemplates, EveryMenuHasAButtonForTheFilmAndSomeShowItsPicture) {
    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    const TTemplateSubject subject{"Длинное имя проекта", TBitmap32(64, 48, kGreen).Image()};
    int pictureButtons = 0;
    ForEachTemplate(library, subject, [&](TLvxPage& page, const QString&) {
        const TBitmap32 menu = RenderPage(page);
        int buttons = 0;
        for (const TLvxLayer* layer : page.Layers().ItemsOf<TLvxLayer>()) {
            const QStringList lines = DataLines(*layer);
            if (lines.size() != 2 || lines[0] != "1x1")
                continue;
            ++buttons;
            const QPoint center = MakeRect(layer->Location()).center();
            pictureButtons += menu.Pixel(center.x(), center.y()) == kGreen;
        }
        EXPECT_GE(buttons, 1);
    });
    EXPECT_GE(pictureButtons, 2);
}

// A player lights whatever the highlight picture holds inside the chosen button, so a neighbour's outline there
// would light up too.
TEST(ShippedTemplates, MenuButtonsKeepApartOnEveryFrame) {
    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    ForEachTemplate(library, {.ProjectName = "Мой урок"}, [&](TLvxPage& page, const QString&) {
        for (const TDvdFrame frame : {TDvdFrame{}, {.Narrow = true}, {.Ntsc = true}, {.Ntsc = true, .Narrow = true}}) {
            const std::vector<TDVDButton> buttons =
                GetMenu(*page.View(), 0, frame, library.WorkFolder()).value().FDVDButtons;
            for (size_t i = 0; i < buttons.size(); ++i) {
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].FLocation.intersects(buttons[j].FLocation)) << i << " and " << j;
            }
        }
    });
}

}  // namespace
}  // namespace vidomir::test
