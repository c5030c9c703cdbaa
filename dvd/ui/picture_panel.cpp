#include "dvd/ui/picture_panel.h"

#include "common/ui/wait_cursor.h"
#include "dvd/templates/wizard_data.h"
#include "dvd/ui/layer_effects.h"
#include "graphics/layers/layer_image.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "ui_picture_panel.h"

namespace vidomir {
namespace {

TLvxLayerImage& AddPicture(TLvxPage& page, const QString& fileName) {
    auto& layer = CreateItem<TLvxLayerPicture>(page);
    const TLvxBatch batch(layer, kUpdateContent);
    layer.DefaultLocation(kNewLayerShare, kNewLayerShare);
    layer.Image().SetAutoProp(true);
    layer.Image().SetFileName(fileName);
    PrepareShadow(layer);
    auto& outline = EffectOf<TLvxEffectConture>(layer);
    outline.SetPersent(true);
    outline.SetSize(TFloatRect::Uniform(0.05F));
    return layer;
}

}  // namespace

TPicturePanel::TPicturePanel(TLvxView& view, TTemplateKind kind)
    : TSettingsPanel(view), FUi(std::make_unique<Ui::PicturePanel>()), FKind(kind) {
    FUi->setupUi(this);
    WatchInputs([this] { SettingsPanelToImage(); });
    connect(FUi->ButtonImageConture, &TSwatch::Picked, this, &TPicturePanel::SetOutlineColor);
    connect(FUi->ButtonAddImage, &QPushButton::clicked, this, &TPicturePanel::AddImages);
    connect(FUi->ButtonDeleteImage, &QPushButton::clicked, this, &TPicturePanel::DeleteRequested);
}

TPicturePanel::~TPicturePanel() = default;

TLvxLayerImage* TPicturePanel::Layer() const {
    return dynamic_cast<TLvxLayerImage*>(View().GetActiveLayer());
}

void TPicturePanel::AddImages() {
    const QStringList fileNames = ChoosePictureFiles(*this);
    if (fileNames.isEmpty() || !View().GetActivePage())
        return;
    const TWaitCursor waiting;
    const TLvxBatch batch(View(), kUpdateNotify);
    TLvxLayerImage* last = nullptr;
    for (const QString& fileName : fileNames)
        last = &AddPicture(*View().GetActivePage(), fileName);
    last->SetHitAlpha(false);
    View().SelectLayer(last, false);
}

void TPicturePanel::SettingsImageToPanel() {
    const auto updating = UpdatingComponents();
    const TLvxLayerImage* layer = Layer();
    const auto* outline = layer ? layer->Effects().FindIs<TLvxEffectConture>() : nullptr;
    FUi->TrackBarImageAlpha->setValue(layer ? -Round(layer->Transparent() * 100) : 0);
    FUi->CheckBoxImageShadow->setChecked(EffectEnabled<TLvxEffectShadow>(layer));
    FUi->CheckBoxImageConture->setChecked(EffectEnabled<TLvxEffectConture>(layer));
    FUi->ButtonImageConture->SetColor(outline ? outline->Color() : kBlack32);
    if (layer || FKind == TTemplateKind::DvdMenu)
        FUi->CheckBoxProp2->setChecked(layer && layer->Prop());
    ActionToPanel(layer, *FUi->ComboBoxActions2, *FUi->EditTitle2);
    UpdateComponents();
}

void TPicturePanel::SettingsPanelToImage() {
    UpdateComponents();
    TLvxLayerImage* layer = Layer();
    if (!layer)
        return;
    const TLvxBatch batch(*layer, kUpdateNotify);
    layer->SetProp(FUi->CheckBoxProp2->isChecked());
    layer->SetTransparent(static_cast<float>(-FUi->TrackBarImageAlpha->value()) / 100);
    EnableEffect<TLvxEffectShadow>(*layer, FUi->CheckBoxImageShadow->isChecked());
    EnableEffect<TLvxEffectConture>(*layer, FUi->CheckBoxImageConture->isChecked());
    PanelToAction(*layer, *FUi->ComboBoxActions2, *FUi->EditTitle2);
}

void TPicturePanel::UpdateComponents() {
    FUi->PanelImage->setEnabled(Layer() != nullptr);
    FUi->ButtonDeleteImage->setEnabled(Layer() != nullptr);
    FUi->EditTitle2->setEnabled(FUi->ComboBoxActions2->currentIndex() == static_cast<int>(TActionCode::JumpTitle));
}

void TPicturePanel::SetOutlineColor(QRgb color) {
    if (TLvxLayerImage* layer = Layer())
        EffectOf<TLvxEffectConture>(*layer).SetColor(color);
    FUi->CheckBoxImageConture->setChecked(true);
}

}  // namespace vidomir
