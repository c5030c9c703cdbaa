#include "dvd/authoring/page_menus.h"

#include "dvd/authoring/dvd_builder.h"
#include "dvd/templates/wizard_data.h"
#include "graphics/layers/layer_text.h"
#include "graphics/storage/file_utils.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

// By the index of the editor's choice.
constexpr int kMenuDurationsMs[] = {10'000, 30'000, 40'000, 60'000, 120'000, 240'000};
// Room around a layer for its highlight.
constexpr int kButtonMargin = 4;

TLvxPage* PageAt(TLvxView& view, int index) {
    const auto pages = view.Pages().ItemsOf<TLvxPage>();
    return index >= 0 && index < std::ssize(pages) ? pages[index] : nullptr;
}

// A layer that was cut stays in its page's list, hidden.
std::vector<TLvxLayer*> ShownLayers(const TLvxPage& page) {
    std::vector<TLvxLayer*> layers = page.Layers().ItemsOf<TLvxLayer>();
    std::erase_if(layers, [](const TLvxLayer* layer) { return !layer->Visible() || layer->Delete(); });
    return layers;
}

// From the rows of a page to those of the DVD picture. Columns are the same in both.
class TRowMapping {
public:
    TRowMapping(const TLvxPage& page, const TDvdFrame& frame) {
        const int height = Round(page.PositionHeight());
        FOffset = frame.Narrow ? Round((kNarrowPageHeight - height) / 2.0) : 0;
        FScale = static_cast<double>(frame.Size().height()) / std::max(1, frame.Narrow ? kNarrowPageHeight : height);
    }

    int Row(int y) const { return Round((y + FOffset) * FScale); }
    QPoint Point(TFloatPoint point) const { return {Round(point.X), Row(Round(point.Y))}; }

private:
    int FOffset;
    double FScale;
};

TDVDButton PlaceButton(const TLvxLayer& layer, const TRowMapping& rows) {
    const TFloatRect bounds = layer.BoundPosition();
    const QPoint topLeft(Round(bounds.Left) - kButtonMargin, rows.Row(Round(bounds.Top) - kButtonMargin));
    const QPoint end(Round(bounds.Right) + kButtonMargin, rows.Row(Round(bounds.Bottom) + kButtonMargin));
    const auto corner = [&](int index) { return rows.Point(layer.GetCornerPosition(index)); };
    return {.FLocation = QRect(topLeft, end - QPoint(1, 1)),
            .FCorners = {corner(kTopLeft), corner(kTopRight), corner(kBottomRight), corner(kBottomLeft)},
            .FUnderline = dynamic_cast<const TLvxLayerText*>(&layer) != nullptr};
}

// The action and its jump value. Menus count from 1.
std::pair<TDVDButtonAction, int> Jump(TLayerAction action, int pageIndex, int pageCount) {
    using enum TDVDButtonAction;
    switch (action.Code) {
        case TActionCode::JumpTitle: return {dbaJumpTitle, action.Title};
        case TActionCode::PlayAll: return {dbaPlayAll, -1};
        case TActionCode::NextPage: return {dbaJumpMenu, pageIndex + 2};
        case TActionCode::PreviousPage: return {dbaJumpMenu, pageIndex};
        case TActionCode::FirstPage: return {dbaJumpMenu, 1};
        case TActionCode::LastPage: return {dbaJumpMenu, pageCount};
        default: return {dbaJumpTitle, 1};
    }
}

}  // namespace

std::optional<TDVDMenu> GetMenu(TLvxView& view, int pageIndex, const TDvdFrame& frame, const QString& workFolder) {
    TLvxPage* page = PageAt(view, pageIndex);
    if (!page)
        return std::nullopt;

    const TMenuSettings settings = MenuSettings(*page);
    TDVDMenu menu{.FBackgroundImage = UniqueFileName(workFolder, "Menu", ".png"),
                  .FBackgroundMusic = settings.MusicFile};
    if (settings.DurationIndex >= 0 && settings.DurationIndex < std::ssize(kMenuDurationsMs))
        menu.FDuration = kMenuDurationsMs[settings.DurationIndex];
    // A picture that could not be saved is reported by the build, which cannot read it.
    SavePageAsImage(page, frame, menu.FBackgroundImage);

    const TRowMapping rows(*page, frame);
    for (const TLvxLayer* layer : ShownLayers(*page)) {
        const TLayerAction action = LayerAction(*layer);
        if (action.Code <= TActionCode::None)
            continue;
        TDVDButton& button = menu.FDVDButtons.emplace_back(PlaceButton(*layer, rows));
        std::tie(button.FAction, button.FJumpValue) = Jump(action, pageIndex, view.Pages().Count());
    }
    return menu;
}

TDVDTitleDynArray GetTitles(TLvxView& view, int pageIndex) {
    const TLvxPage* page = PageAt(view, pageIndex);
    if (!page)
        return {};
    TDVDTitleDynArray titles;
    for (const TLvxLayer* layer : ShownLayers(*page)) {
        const TLayerAction action = LayerAction(*layer);
        if (DataLines(*layer).size() >= 2 && action.Code == TActionCode::JumpTitle && action.Title >= 1 &&
            FindTitleById(action.Title, titles) < 0)
            titles.push_back({.FIdTitle = action.Title});
    }
    return titles;
}

void SetDvdContent(TDVDBuilder& builder, TLvxView* view, const TDvdFrame& frame, const QString& workFolder) {
    builder.ClearMenus();
    builder.ClearTitles();
    if (!view) {
        builder.AddTitle({.FIdTitle = 1});
        return;
    }
    for (int index = 0; const std::optional<TDVDMenu> menu = GetMenu(*view, index, frame, workFolder); ++index) {
        const int menuIndex = builder.AddMenu(*menu);
        for (TDVDTitle title : GetTitles(*view, index)) {
            title.FMenu = menuIndex;
            builder.AddTitle(title);
        }
    }
}

}  // namespace vidomir
