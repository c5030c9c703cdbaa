// TLvxView: pages and layers on the system clipboard, as the XML document of a selection list.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <ranges>

#include "graphics/layers/layer.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

using enum TLvxViewClipboardMode;

QString FormatName(TLvxViewClipboardMode mode) {
    return mode == vcm_ActivePage ? "LvxExt - Page Collection" : "LvxExt - Layer Collection";
}

// Null when the clipboard holds no such document.
TLvxPtr<TLvxObjectList2> ReadClipboard(TLvxViewClipboardMode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    auto items = Create<TLvxObjectList2>();
    items->SetItemClass(mode == vcm_ActivePage ? TLvxPage::StaticClass() : TLvxLayer::StaticClass(), kMostLayers);
    TLvxXml xml;
    return data && xml.Parse(data->data(FormatName(mode))) && items->LoadDocument(xml) ? std::move(items) : nullptr;
}

// The list is front-most first, so going backwards keeps the items' order.
template <typename T>
std::vector<T*> CloneInto(TLvxObject& owner, const TLvxObjectList& items) {
    std::vector<T*> clones;
    for (const TLvxObject* item : items.Items() | std::views::reverse) {
        clones.push_back(item->Class().CreateItem(owner).template As<T>());
        const TLvxHistoryPause pause(owner.History());
        clones.back()->Assign(*item);
    }
    return clones;
}

}  // namespace

bool TLvxView::Copy(TLvxViewClipboardMode mode) {
    const TLvxObjectList2& selection = mode == vcm_ActivePage ? *mActivePages : *mActiveLayers;
    TLvxXml xml;
    if (selection.Count() == 0 || !selection.SaveDocument(xml))
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(FormatName(mode), xml.Bytes());
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

bool TLvxView::Cut(TLvxViewClipboardMode mode) {
    if (!Copy(mode))
        return false;
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    for (TLvxObject* item : (mode == vcm_ActivePage ? mActivePages : mActiveLayers)->ItemsOf<TLvxObject>())
        item->SetDelete(true);
    return true;
}

bool TLvxView::IsPaste(TLvxViewClipboardModes modes) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const auto offered = [&](TLvxViewClipboardMode mode) {
        return (modes & mode) && data->hasFormat(FormatName(mode));
    };
    return data && (offered(vcm_ActivePage) || offered(vcm_ActiveLayer));
}

bool TLvxView::Paste(float offset) {
    return IsPaste(vcm_ActivePage) ? PastePages() : PasteLayers(offset);
}

bool TLvxView::PastePages() {
    const TLvxPtr<TLvxObjectList2> items = ReadClipboard(vcm_ActivePage);
    if (!items)
        return false;
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    UnSelectPage(true);
    CloneInto<TLvxPage>(*this, *items);
    return true;
}

bool TLvxView::PasteLayers(float offset) {
    const TLvxPtr<TLvxObjectList2> items = GetActivePage() ? ReadClipboard(vcm_ActiveLayer) : nullptr;
    if (!items)
        return false;
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    UnSelectLayer(true);
    for (TLvxLayer* layer : CloneInto<TLvxLayer>(*GetActivePage(), *items)) {
        layer->SetLocation(layer->Location() + TFloatPoint{offset, offset});
        if (layer->Visible())
            SelectLayer(layer, true);
    }
    return true;
}

}  // namespace vidomir
