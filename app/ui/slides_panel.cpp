#include "app/ui/slides_panel.h"

#include <QMenu>

#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/skin.h"
#include "dvd/ui/slide_wizard.h"
#include "platform/system/errors.h"
#include "ui_slides_panel.h"

namespace vidomir {

TSlidesPanel::TSlidesPanel(TWorkspace& workspace, QWidget* parent)
    : QWidget(parent),
      FUi(std::make_unique<Ui::PanelSlides>()),
      FWorkspace(workspace),
      FImage32Plusik(Icon("slide_placeholder").pixmap(480, 270).toImage()) {
    FUi->setupUi(this);
    FCards = {{
        {TSlideKind::Intro, FUi->FirstSlideShow, FUi->ButtonSlideLeft, FUi->ButtonDeleteLeftSlide, FUi->EditTimeStart},
        {TSlideKind::Outro, FUi->SecondSlideShow, FUi->ButtonSlideRight, FUi->ButtonDeleteRightSlide, FUi->EditTimeEnd},
    }};
    for (const TCard& card : FCards)
        Bind(card);
    connect(&workspace, &TWorkspace::ProjectReplaced, this, &TSlidesPanel::ShowSlides);
    connect(&workspace.Editor(), &TProjectEditor::SlidesChanged, this, &TSlidesPanel::ShowSlides);
    ShowSlides();
}

TSlidesPanel::~TSlidesPanel() = default;

bool TSlidesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    CreateSlide(watched == FUi->FirstSlideShow ? TSlideKind::Intro : TSlideKind::Outro);
    return true;
}

void TSlidesPanel::Bind(const TCard& card) {
    const TSlideKind kind = card.Kind;
    card.Thumbnail->installEventFilter(this);
    connect(card.Thumbnail, &QWidget::customContextMenuRequested, this,
            [this, card] { FirstSlideShowMouseDown(card); });
    connect(card.CreateButton, &QAbstractButton::clicked, this, [this, kind] { CreateSlide(kind); });
    connect(card.DeleteButton, &QAbstractButton::clicked, this, [this, kind] { ButtonDeleteSlide(kind); });
    connect(card.Duration, &QSpinBox::valueChanged, this,
            [this, kind](int seconds) { FWorkspace.Editor().SetSlideDuration(kind, seconds); });
}

void TSlidesPanel::ShowSlides() {
    for (const TCard& card : FCards) {
        const TSlide& slide = FWorkspace.Project().Slide(card.Kind);
        card.Thumbnail->SetFrame(slide.Exists() ? slide.Picture : FImage32Plusik);
        card.DeleteButton->setEnabled(slide.Exists());
        const QSignalBlocker quiet(card.Duration);
        card.Duration->setEnabled(slide.Exists());
        if (card.Duration->value() != slide.DurationSec)
            card.Duration->setValue(slide.DurationSec);
    }
}

void TSlidesPanel::FirstSlideShowMouseDown(const TCard& card) {
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenuSlide");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Icon("picture"), "Создать заставку", card.CreateButton, &QAbstractButton::click);

    QMenu* durations = menu->addMenu("Длительность");
    durations->setEnabled(card.Duration->isEnabled());
    for (const int seconds : {1, 3, 5, 10})
        durations->addAction(QString("%1 сек.").arg(seconds), this,
                             [card, seconds] { card.Duration->setValue(seconds); });

    menu->addAction(Icon("delete"), "Удалить заставку", card.DeleteButton, &QAbstractButton::click)
        ->setEnabled(card.DeleteButton->isEnabled());
    menu->popup(card.Thumbnail->mapToGlobal(card.Thumbnail->rect().bottomLeft()));
}

void TSlidesPanel::CreateSlide(TSlideKind kind) {
    const auto keep = FWorkspace.Session().KeepProject();
    FWorkspace.Playback().Pause();
    const TDialogHolder<TFormSlideWizard> wizard(FWorkspace.Project().ProjectName, this);
    if (wizard->exec() != TFormSlideWizard::kSlideReady || !wizard->ResultBMP())
        return;
    try {
        FWorkspace.Editor().SetSlide(kind, wizard->ResultBMP()->Image());
    } catch (const std::runtime_error& error) {
        AppMessageBox(ErrorText(error), QMessageBox::Critical);
    }
}

void TSlidesPanel::ButtonDeleteSlide(TSlideKind kind) {
    const auto keep = FWorkspace.Session().KeepProject();
    if (AskYesNo("Вы действительно хотите удалить заставку из проекта?"))
        FWorkspace.Editor().DeleteSlide(kind);
}

}  // namespace vidomir
