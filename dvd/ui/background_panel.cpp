#include "dvd/ui/background_panel.h"

#include <QButtonGroup>

#include "common/ui/file_dialogs.h"
#include "dvd/templates/wizard_data.h"
#include "graphics/paint/fill.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "ui_background_panel.h"

namespace vidomir {
namespace {

constexpr float kTextureScale = 0.1F;

// The panel edits two stops, so a gradient that has fewer is given them.
void EnsureTwoStops(TLvxGradient& gradient) {
    if (gradient.Colors().empty())
        gradient.AddColor(255, 200, 15);
    if (gradient.Colors().size() < 2)
        gradient.AddColor(255, 240, 0);
}

}  // namespace

TBackgroundPanel::TBackgroundPanel(TLvxView& view, TTemplateKind kind)
    : TSettingsPanel(view), FUi(std::make_unique<Ui::BackgroundPanel>()), FModes(new QButtonGroup(this)) {
    FUi->setupUi(this);
    FUi->PanelMusic->setVisible(kind == TTemplateKind::DvdMenu);
    for (QRadioButton* mode : {FUi->ButtonBgSolid, FUi->ButtonBgGradient, FUi->ButtonBgTexture, FUi->ButtonBgPicture})
        FModes->addButton(mode, static_cast<int>(FModes->buttons().size()));

    WatchInputs([this] { SettingsPanelToBkgnd(); });
    for (const TSwatch* swatch : findChildren<TSwatch*>())
        connect(swatch, &TSwatch::Picked, this, &TBackgroundPanel::SettingsPanelToBkgnd);
    connect(FUi->ButtonBgSelectTexture, &QPushButton::clicked, this,
            [this] { SelectPicture(View().GetActivePage()->Fill().Texture()); });
    connect(FUi->ButtonBgSelectPicture, &QPushButton::clicked, this,
            [this] { SelectPicture(View().GetActivePage()->Fill().Picture()); });
    connect(FUi->ButtonMusicFile, &QToolButton::clicked, this, &TBackgroundPanel::SelectMusic);
    FUi->EditMusicFile->installEventFilter(this);
}

TBackgroundPanel::~TBackgroundPanel() = default;

void TBackgroundPanel::SettingsBkgndToPanel() {
    const auto updating = UpdatingComponents();
    TLvxPage* page = View().GetActivePage();
    setEnabled(page != nullptr);
    if (!page)
        return;
    TLvxFill& fill = page->Fill();
    FModes->button(static_cast<int>(fill.Mode()))->setChecked(true);
    FUi->ShapeBgSolid->SetColor(fill.Solid());
    EnsureTwoStops(fill.Gradient());
    FUi->ShapeBgGradient1->SetColor(fill.Gradient().Colors()[0]);
    FUi->ShapeBgGradient2->SetColor(fill.Gradient().Colors()[1]);
    FUi->ComboBoxBgGradient->setCurrentIndex(static_cast<int>(fill.Gradient().Style()));
    FUi->ComboBoxBgPicture->setCurrentIndex(static_cast<int>(fill.Picture().Mode()));
    fill.Texture().SetScale(kTextureScale);

    const TMenuSettings settings = MenuSettings(*page);
    SetMenuSettings(*page, settings);
    FUi->EditMusicFile->setText(settings.MusicFile);
    FUi->ComboBoxDuration->setCurrentIndex(settings.DurationIndex);
    UpdateComponents();
}

void TBackgroundPanel::SettingsPanelToBkgnd() {
    UpdateComponents();
    TLvxPage* page = View().GetActivePage();
    if (!page)
        return;
    TLvxFill& fill = page->Fill();
    const TLvxBatch batch(fill, kUpdateNotify);
    fill.SetMode(static_cast<TLvxFillMode>(FModes->checkedId()));
    fill.SetSolid(FUi->ShapeBgSolid->Color());
    fill.Gradient().SetColors({FUi->ShapeBgGradient1->Color(), FUi->ShapeBgGradient2->Color()});
    fill.Gradient().SetStyle(static_cast<TLvxGradientStyle>(FUi->ComboBoxBgGradient->currentIndex()));
    fill.Picture().SetMode(static_cast<TLvxPictureMode>(FUi->ComboBoxBgPicture->currentIndex()));
    SetMenuSettings(*page, {FUi->EditMusicFile->text(), FUi->ComboBoxDuration->currentIndex()});
}

void TBackgroundPanel::UpdateComponents() {
    const auto follow = [](const QRadioButton* mode, std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            control->setEnabled(mode->isChecked());
    };
    follow(FUi->ButtonBgSolid, {FUi->ShapeBgSolid});
    follow(FUi->ButtonBgGradient,
           {FUi->ShapeBgGradient1, FUi->ShapeBgGradient2, FUi->LabelBgGradient, FUi->ComboBoxBgGradient});
    follow(FUi->ButtonBgTexture, {FUi->ButtonBgSelectTexture});
    follow(FUi->ButtonBgPicture, {FUi->ButtonBgSelectPicture, FUi->LabelBgPicture, FUi->ComboBoxBgPicture});
}

bool TBackgroundPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return TSettingsPanel::eventFilter(watched, event);
    SelectMusic();
    return true;
}

void TBackgroundPanel::SelectPicture(TLvxImage& image) {
    if (const QString fileName = ChoosePictureFile(*this); !fileName.isEmpty())
        image.SetFileName(fileName);
}

void TBackgroundPanel::SelectMusic() {
    const QString fileName = OpenFileName(window(), "Выбор музыки", {},
                                          "Звуковые файлы (*.mp3 *.wav *.wma *.flac *.ogg *.m4a *.aac);;Все файлы (*)");
    if (!fileName.isEmpty())
        FUi->EditMusicFile->setText(fileName);
}

}  // namespace vidomir
