#include "export/ui/export_pages.h"

#include "common/messages.h"
#include "common/ui/message_box.h"
#include "common/ui/wait_cursor.h"
#include "export/ui/export_flow.h"
#include "export/ui/presets_page.h"
#include "ui_export_pages.h"

namespace vidomir {

using enum TExportPage;

TExportPages::TExportPages(TLinkWindow& link, QWidget* parent, const QString& programFolder)
    : QStackedWidget(parent), FUi(std::make_unique<Ui::ExportPages>()) {
    FUi->setupUi(this);
    FFlow = std::make_unique<TExportFlow>(link, *FUi->PageProgress, programFolder);
    BindTargets();
    BindFlow();
}

TExportPages::~TExportPages() = default;

void TExportPages::BindTargets() {
    const auto bind = [this](QAbstractButton* button, auto action) {
        connect(button, &QAbstractButton::clicked, this, action);
    };
    bind(FUi->PanelCreateVideo, &TExportPages::PanelCreateVideoClick);
    bind(FUi->PanelCreateDvd, &TExportPages::DvdRequested);
    bind(FUi->PanelCreateSite, &TExportPages::PanelCreateSiteClick);
    bind(FUi->PanelFormatAvi, [this] { ShowPageQuality(TQualityMode::Avi); });
    bind(FUi->PanelFormatMp4, [this] { ShowPageQuality(TQualityMode::Mp4); });
    bind(FUi->PanelFormatHd, [this] { ShowPagePresets(kFormatsSection); });
    bind(FUi->PanelSiteYoutube, [this] { ShowPageQuality(TQualityMode::YouTube); });
    bind(FUi->PanelSiteVk, [this] { ShowPageQuality(TQualityMode::Vk); });
    bind(FUi->PanelSiteYou, [this] { ShowPagePresets(kSitesSection); });
}

void TExportPages::BindFlow() {
    const TExportFlow* flow = FFlow.get();
    connect(flow, &TExportFlow::PhaseChanged, this, [this] {
        const bool preparing = FFlow->Phase() == TExportPhase::Preparing;
        FUi->FrameQualityPage->setEnabled(!preparing);
        FUi->PageCreate->setCursor(preparing ? Qt::BusyCursor : Qt::ArrowCursor);
        emit StateChanged();
    });
    connect(flow, &TExportFlow::ConversionStarted, this, [this] { Turn(PageProgress); });
    connect(flow, &TExportFlow::Abandoned, this, [this] { Turn(PageSave); });
    connect(flow, &TExportFlow::Completed, this, [this](const QString& fileName, const std::optional<QString>& link) {
        FUi->PageEndConvert->ShowResult(fileName, link);
        Turn(PageEndConvert);
        if (!link)
            emit VideoCreated();
    });
    connect(flow, &TExportFlow::AttentionNeeded, this, &TExportPages::AttentionNeeded);
    connect(flow, &TExportFlow::Crashed, this, &TExportPages::ConversionCrashed);
    connect(flow, &TExportFlow::Logged, this, &TExportPages::Logged);
}

void TExportPages::SetProject(const TProjectState& project) {
    FProject = project;
}

TExportPage TExportPages::Page() const {
    return static_cast<TExportPage>(currentIndex());
}

void TExportPages::Turn(TExportPage page) {
    // An export that is under way stays in view.
    if (FFlow->Phase() == TExportPhase::Idle || page == PageProgress)
        setCurrentIndex(static_cast<int>(page));
    emit StateChanged();
}

void TExportPages::ShowTargets() {
    Turn(Page() == PageSelectFormat ? PageSelectFormat : PageSave);
}

void TExportPages::PanelCreateVideoClick() {
    Turn(PageSelectFormat);
}

void TExportPages::PanelCreateSiteClick() {
    Turn(PagePostWeb);
}

TFramePagePresets& TExportPages::PresetsPage() {
    if (!FPresetsPage) {
        const TWaitCursor hourglass;
        FPresetsPage = new TFramePagePresets(FUi->TabSheetPresets);
        FUi->TabSheetPresets->layout()->addWidget(FPresetsPage);
        connect(FPresetsPage, &TFramePagePresets::OnDblClickDevice, this, &TExportPages::Next);
    }
    return *FPresetsPage;
}

void TExportPages::ShowPagePresets(int categoryIndex) {
    FCategorySelect = categoryIndex;
    TFramePagePresets& page = PresetsPage();
    Turn(TabSheetPresets);
    page.show();
    page.SelectCategory(categoryIndex);
    page.SelectLastPresets();
}

std::shared_ptr<const TDevicePresets> TExportPages::DeviceFor(TQualityMode mode) {
    const TPresetChoice& choice = PresetsPage().Choice();
    switch (mode) {
        case TQualityMode::Mp4: return choice.GetMPeg4Presets();
        case TQualityMode::Avi: return choice.GetAVIPresets();
        case TQualityMode::YouTube: return choice.GetYouTubePresets();
        case TQualityMode::Vk: return choice.GetVKPresets();
        case TQualityMode::Presets: break;
    }
    return std::make_shared<TDevicePresets>(PresetsPage().ChosenDevice());
}

QStringList TExportPages::HintsFor(TQualityMode mode) const {
    using namespace messages;
    if (mode == TQualityMode::Mp4)
        return {kAboutMpeg4, kAboutH264, kAboutH264};
    if (mode == TQualityMode::Avi)
        return {kAboutXviD, kAboutDivX, kAboutH264};
    return {QStringList{kChooseSizeAndQuality, kMobileSettings, kSiteSettings}.at(FCategorySelect)};
}

void TExportPages::ShowPageQuality(TQualityMode mode) {
    using enum TQualityMode;
    const auto device = DeviceFor(mode);
    if (!device || device->CountPresets() == 0) {
        AppMessageBox("Не удалось загрузить настройки выбранного формата.", QMessageBox::Critical);
        return;
    }
    FModeSelect = mode;
    if (mode != Presets)
        FCategorySelect = mode == Mp4 || mode == Avi ? kFormatsSection : kSitesSection;

    TFrameQuality& page = *FUi->FrameQualityPage;
    page.HintsForButtons = HintsFor(mode);
    page.MaxCodecCount = mode == Presets ? 6 : 3;
    page.LoadPresets(*device, FProject.Recording.FrameSize(), FProject.CutLengthSec() * 1000);
    if (mode != Presets && mode != Mp4)
        page.ButtonCodecClick(0);
    page.OfferUpload(mode == YouTube);
    Turn(PageCreate);
}

void TExportPages::Next() {
    if (Page() == TabSheetPresets)
        ShowPageQuality(TQualityMode::Presets);
    else if (Page() == PageCreate)
        Button2Click();
}

void TExportPages::Button2Click() {
    TFrameQuality& quality = *FUi->FrameQualityPage;
    // An edit that is still open settles its value when it is left.
    if (QWidget* focused = quality.focusWidget())
        focused->clearFocus();
    TExportOrder order{FProject, quality.GetFFMpegParams()};
    if (quality.UploadWanted())
        order.Upload = quality.Login();
    if (order.Upload && !order.Upload->Complete()) {
        AppMessageBox("Для загрузки видео на YouTube необходимо ввести логин и пароль аккаунта.",
                      QMessageBox::Information);
        quality.DeclineUpload();
        return;
    }
    FFlow->Start(std::move(order));
}

bool TExportPages::Back() {
    const TExportPage page = Page();
    if (page == PageSave)
        return false;
    if (FFlow->Phase() == TExportPhase::Preparing)
        FFlow->Abort();
    else if (page == PageCreate && FModeSelect == TQualityMode::Presets)
        ShowPagePresets(FCategorySelect);
    else if (page == PageCreate || page == TabSheetPresets)
        Turn(FCategorySelect == kSitesSection ? PagePostWeb : PageSelectFormat);
    else
        Turn(PageSave);
    return true;
}

TExportControls TExportPages::Controls() const {
    const TExportPhase phase = FFlow->Phase();
    const bool idle = phase == TExportPhase::Idle;
    return {
        // Back also ends the wait for the log-in test.
        .BackEnabled = idle || phase == TExportPhase::Preparing,
        .NextEnabled = idle && (Page() == TabSheetPresets || Page() == PageCreate),
        .NextConverts = Page() == PageCreate || Page() == PageProgress,
        .TabsEnabled = !Converting(),
        .MenusBlocked = !idle,
    };
}

bool TExportPages::Converting() const {
    return FFlow->Phase() != TExportPhase::Idle && FFlow->Phase() != TExportPhase::Uploading;
}

bool TExportPages::ConfirmStop() {
    return FFlow->ConfirmStop();
}

void TExportPages::Abort() {
    FFlow->Abort();
}

}  // namespace vidomir
