#include "dvd/templates/menu_buttons.h"

#include "dvd/templates/wizard_data.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/storage/file_utils.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/picture_file.h"

namespace vidomir {
namespace {

using enum TActionCode;

constexpr int kDvdTitles = 1;
constexpr int kSlideTitles = 4;
constexpr int kCaptionLength = 8;

QString ButtonCaption(const QString& projectName) {
    const std::u32string name = projectName.toStdU32String();
    return name.size() <= kCaptionLength ? projectName : QString::fromUcs4(name.data(), kCaptionLength) + "...";
}

// Without a picture to show, a picture button keeps the template's.
void ShowSubject(TLvxLayer& button, const TTemplateSubject& subject, const QString& workFolder) {
    if (auto* text = button.As<TLvxLayerText>())
        text->Text().SetText(ButtonCaption(subject.ProjectName));
    auto* picture = button.As<TLvxLayerImage>();
    const QString fileName = UniqueFileName(workFolder, "Frame", ".bmp");
    if (picture && !subject.ButtonPicture.isNull() && WritePicture(fileName, subject.ButtonPicture)) {
        const TLvxBatch batch(*picture, kUpdateContent);
        picture->Image().SetFileName(fileName);
        picture->Image().SetAutoCrop(true);
    }
}

// Frees the buttons of titles beyond the last, and returns the others that the viewer can see.
std::vector<TLvxLayer*> KeepTitleButtons(TLvxPage& page, int lastTitle) {
    std::vector<TLvxLayer*> buttons;
    for (TLvxLayer* layer : page.Layers().ItemsOf<TLvxLayer>()) {
        const TLayerAction action = LayerAction(*layer);
        if (action.Code != JumpTitle)
            continue;
        if (action.Title > lastTitle) {
            layer->Free();
        } else if (layer->Visible()) {
            SetLayerAction(*layer, action);
            buttons.push_back(layer);
        }
    }
    return buttons;
}

void DropButtons(TLvxPage& page, std::initializer_list<TActionCode> codes) {
    for (TLvxLayer* layer : page.Layers().ItemsOf<TLvxLayer>()) {
        if (std::ranges::count(codes, LayerAction(*layer).Code) > 0)
            layer->Free();
    }
}

}  // namespace

void PrepareButtons(TLvxView& view, TTemplateKind kind, const TTemplateSubject& subject, const QString& workFolder) {
    const bool dvd = kind == TTemplateKind::DvdMenu;
    bool titleReached = false;
    for (TLvxPage* page : view.Pages().ItemsOf<TLvxPage>()) {
        if (titleReached) {
            page->Free();
        } else if (dvd || page->IsFront()) {
            page->GridRect().SetEnable(false);
            page->SetData({});
            const std::vector<TLvxLayer*> buttons = KeepTitleButtons(*page, dvd ? kDvdTitles : kSlideTitles);
            for (TLvxLayer* button : dvd ? buttons : std::vector<TLvxLayer*>()) {
                ShowSubject(*button, subject, workFolder);
                titleReached |= LayerAction(*button).Title == 1;
            }
        }
    }
    const std::vector<TLvxPage*> pages = view.Pages().ItemsOf<TLvxPage>();
    DropButtons(*pages.front(), {PreviousPage, FirstPage});
    DropButtons(*pages.back(), {NextPage, LastPage});
}

}  // namespace vidomir
