#include "dvd/ui/text_panel.h"

#include <QButtonGroup>
#include <QFontDatabase>

#include "common/messages.h"
#include "dvd/templates/wizard_data.h"
#include "dvd/ui/layer_effects.h"
#include "graphics/layers/layer_text.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "ui_text_panel.h"

namespace vidomir {
namespace {

QStringList FontFamilies() {
    QStringList families = QFontDatabase::families();
    // The font of a new text. Where it is not installed, the system has one of the same metrics in its place.
    families << "Arial";
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString MemoForm(QString text) {
    return text.replace("\r\n", "\n");
}

}  // namespace

TTextPanel::TTextPanel(TLvxView& view, TTemplateKind kind)
    : TSettingsPanel(view), FUi(std::make_unique<Ui::TextPanel>()), FKind(kind), FAlignments(new QButtonGroup(this)) {
    FUi->setupUi(this);
    FUi->ComboBoxFonts->addItems(FontFamilies());
    for (QToolButton* button : {FUi->ButtonFontAlign1, FUi->ButtonFontAlign2, FUi->ButtonFontAlign3})
        FAlignments->addButton(button, static_cast<int>(FAlignments->buttons().size()));

    WatchInputs([this] { SettingsPanelToText(); });
    connect(FUi->ButtonFontColor, &TSwatch::Picked, this, &TTextPanel::SetTextColor);
    connect(FUi->ButtonTextConture, &TSwatch::Picked, this, &TTextPanel::SetOutlineColor);
    connect(FUi->ButtonAddText, &QPushButton::clicked, this, &TTextPanel::AddText);
    connect(FUi->ButtonDeleteText, &QPushButton::clicked, this, &TTextPanel::DeleteRequested);
}

TTextPanel::~TTextPanel() = default;

TLvxLayerText* TTextPanel::Layer() const {
    return dynamic_cast<TLvxLayerText*>(View().GetActiveLayer());
}

void TTextPanel::AddText() {
    if (!View().GetActivePage())
        return;
    const TLvxBatch batch(View(), kUpdateNotify);
    auto& layer = CreateItem<TLvxLayerText>(*View().GetActivePage());
    layer.DefaultLocation(kNewLayerShare, kNewLayerShare);
    layer.Text().SetHAlign(TLvxTextHAlign::tah_Center);
    layer.Text().SetText(messages::kNewLabelText);
    PrepareShadow(layer);
    layer.Stroke().SetWidth(2);
    layer.SetHitAlpha(false);
    View().SelectLayer(&layer, false);
}

int TTextPanel::FontIndex(const QString& family) const {
    const int index = FUi->ComboBoxFonts->findText(family, Qt::MatchFixedString);
    return FKind == TTemplateKind::Slide ? std::max(index, 0) : index;
}

void TTextPanel::SettingsTextToPanel() {
    const auto updating = UpdatingComponents();
    const TLvxLayerText* layer = Layer();
    const TLvxText* text = layer ? &layer->Text() : nullptr;
    FUi->MemoText->setPlainText(text ? MemoForm(text->Text()) : QString());
    FUi->ComboBoxFonts->setCurrentIndex(text ? FontIndex(text->Font()) : -1);
    FUi->ButtonFontStyle1->setChecked(text && text->Style().testFlag(fsBold));
    FUi->ButtonFontStyle2->setChecked(text && text->Style().testFlag(fsItalic));
    // An exclusive group does not let its last button go up.
    FAlignments->setExclusive(false);
    for (QAbstractButton* button : FAlignments->buttons())
        button->setChecked(text && FAlignments->id(button) == static_cast<int>(text->HAlign()));
    FAlignments->setExclusive(true);

    FUi->ButtonFontColor->SetColor(layer ? layer->Fill().Solid() : kBlack32);
    FUi->ButtonTextConture->SetColor(layer ? layer->Stroke().Solid() : kBlack32);
    FUi->CheckBoxTextShadow->setChecked(EffectEnabled<TLvxEffectShadow>(layer));
    FUi->CheckBoxTextConture->setChecked(layer && layer->Stroke().Enable());
    if (layer)
        FUi->CheckBoxProp1->setChecked(layer->Prop());
    ActionToPanel(layer, *FUi->ComboBoxActions1, *FUi->EditTitle1);
    UpdateComponents();
}

void TTextPanel::SettingsPanelToText() {
    UpdateComponents();
    TLvxLayerText* layer = Layer();
    if (!layer)
        return;
    const TLvxBatch batch(*layer, kUpdateNotify);
    layer->SetProp(FUi->CheckBoxProp1->isChecked());
    TLvxText& text = layer->Text();
    if (QString typed = FUi->MemoText->toPlainText(); typed != MemoForm(text.Text()))
        text.SetText(typed.replace('\n', "\r\n"));
    if (FUi->ComboBoxFonts->currentIndex() >= 0)
        text.SetFont(FUi->ComboBoxFonts->currentText());
    text.SetStyle(TFontStyles()
                      .setFlag(fsBold, FUi->ButtonFontStyle1->isChecked())
                      .setFlag(fsItalic, FUi->ButtonFontStyle2->isChecked()));
    text.SetHAlign(static_cast<TLvxTextHAlign>(FAlignments->checkedId()));
    EnableEffect<TLvxEffectShadow>(*layer, FUi->CheckBoxTextShadow->isChecked());
    layer->Stroke().SetEnable(FUi->CheckBoxTextConture->isChecked());
    PanelToAction(*layer, *FUi->ComboBoxActions1, *FUi->EditTitle1);
}

void TTextPanel::UpdateComponents() {
    FUi->PanelText->setEnabled(Layer() != nullptr);
    FUi->ButtonDeleteText->setEnabled(Layer() != nullptr);
    FUi->EditTitle1->setEnabled(FUi->ComboBoxActions1->currentIndex() == static_cast<int>(TActionCode::JumpTitle));
}

void TTextPanel::SetTextColor(QRgb color) {
    if (TLvxLayerText* layer = Layer())
        layer->Fill().SetSolid(color);
}

void TTextPanel::SetOutlineColor(QRgb color) {
    if (TLvxLayerText* layer = Layer())
        layer->Stroke().SetSolid(color);
    FUi->CheckBoxTextConture->setChecked(true);
}

}  // namespace vidomir
