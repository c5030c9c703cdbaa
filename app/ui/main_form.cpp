#include "app/ui/main_form.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QScreen>

#include "app/desktop/file_association.h"
#include "app/ui/editor_page.h"
#include "app/ui/exception_form.h"
#include "app/ui/finish_form.h"
#include "app/ui/help_menus.h"
#include "app/ui/project_commands.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/single_press.h"
#include "common/ui/skin.h"
#include "dvd/ui/dvd_wizard.h"
#include "export/ui/export_pages.h"
#include "ui_main_form.h"

namespace vidomir {
namespace {

constexpr std::chrono::milliseconds kLoadProjectDelay{300};
constexpr std::chrono::milliseconds kUpdateCheckDelay{5000};
// The export's pages are counted after the projects page and the editor page.
constexpr int kFirstExportPage = 2;

struct TStepControls {
    TStep Step;
    const char* Caption;
    const char* IconName;
    QAction* ViewItem;
    QAction* EditItem;
};

std::array<TStepControls, 5> StepControls(const Ui::MainForm& ui) {
    return {{
        {TStep::Projects, "Проекты", "folder", ui.MenuItemViewProject, nullptr},
        {TStep::Cut, "Обрезка", "scissors", ui.MenuItemViewCut, ui.MenuItemEditCut},
        {TStep::Slides, "Заставки", "picture", ui.MenuItemViewSlide, ui.MenuItemEditSlide},
        {TStep::Music, "Музыка", "music", ui.MenuItemViewMusic, ui.MenuItemEditMusic},
        {TStep::CreateVideo, "Создание видео", "film", ui.MenuItemViewVideoCreate, nullptr},
    }};
}

}  // namespace

TMainForm::TMainForm(const QString& firstArgument)
    : FUi(std::make_unique<Ui::MainForm>()),
      FSettings(LoadWindowSettings(screen()->geometry())),
      FWorkspace(MessageBoxHost([this] { return FExportPages->Converting(); })),
      FAssociationWorker(RegisterProjectAssociation, QCoreApplication::applicationFilePath()) {
    FUi->setupUi(this);
    FEditorPage = std::make_unique<TEditorPage>(FWorkspace, FSettings, this);
    FExportPages = std::make_unique<TExportPages>(FLink.Window(), this);
    FUi->PageControlMain->addWidget(FEditorPage.get());
    FUi->PageControlMain->addWidget(FExportPages.get());
    PutBottomBarLastInTabOrder();

    PlaceWindow();
    BindFileMenu();
    BindSteps();
    BindExport();
    BindLink();
    BindNotices();
    BindHelpMenus(*FUi, this);
    FWorkspace.GoTo(TStep::Projects);

    if (RecordFirstStart())
        OpenWebPage(messages::kWelcomePage);
    if (!firstArgument.isEmpty())
        QTimer::singleShot(kLoadProjectDelay, this, [this, firstArgument] { LoadParams(firstArgument); });
}

TMainForm::~TMainForm() {
    FSettings.Placement.reset();
    if (!isMinimized())
        FSettings.Placement = {{pos(), size()}, isMaximized()};
    SaveWindowSettings(FSettings);
    // Without a close before, as when the program is being ended: the recorder gets no time.
    FLink.EndRecorder();
    // Pages that are being taken down have nothing more to tell.
    FExportPages->disconnect(this);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Not in the middle of the activation: the prompt takes the focus away again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !std::exchange(FFirstActivate, true))
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormCloseQuery());
    if (!event->isAccepted())
        return;
    FExportPages->Abort();
    // The window is gone while the recorder closes.
    hide();
    FLink.EndRecorder();
}

void TMainForm::FormActivate() {
    if (!FNotices.ShowReviewPrompt())
        FNotices.StartNewsCheck();
}

bool TMainForm::FormCloseQuery() {
    const auto keep = FWorkspace.Session().KeepProject();
    FWorkspace.Playback().Pause();
    return FExportPages->ConfirmStop() && FWorkspace.Session().CheckSaveFile();
}

void TMainForm::LoadParams(const QString& argument) {
    FWorkspace.Session().LoadFromFile(DecodeProjectPath(argument));
}

// The pages added to the page control join the end of the window's tab chain, behind the bottom bar; Tab is
// to go from the steps through the page to the bar's buttons, as they stand on the screen.
void TMainForm::PutBottomBarLastInTabOrder() {
    QWidget* last = this;
    while (last->nextInFocusChain() != this)
        last = last->nextInFocusChain();
    for (QWidget* button : {FUi->ButtonSaveProject, FUi->ButtonClose, FUi->ButtonBack, FUi->ButtonNext}) {
        if (button != last)
            setTabOrder(last, button);
        last = button;
    }
}

void TMainForm::PlaceWindow() {
    const QRect desktop = screen()->availableGeometry();
    // On a screen that is smaller than the layout would like, the bottom bar must still be within reach.
    setMinimumSize(minimumSize().boundedTo(desktop.size()));
    setMaximumSize(screen()->size());
    if (const auto& placement = FSettings.Placement) {
        resize(placement->Bounds.size());
        move(placement->Bounds.topLeft());
        setWindowState(placement->Maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    } else {
        move(desktop.center() - rect().center());
    }
}

void TMainForm::BindFileMenu() {
    TProjectSession* session = &FWorkspace.Session();
    connect(FUi->MenuItemRecord, &QAction::triggered, this, &TMainForm::sPanel1Click);
    connect(FUi->MenuItemOpenProject, &QAction::triggered, this, [this] { PanelOpenProjectClick(FWorkspace, this); });
    connect(FUi->MenuItemSaveProject, &QAction::triggered, session, &TProjectSession::Save);
    connect(FUi->MenuItemSaveProjectAs, &QAction::triggered, this,
            [this] { MenuItemSaveProjectAsClick(FWorkspace, this); });
    connect(FUi->MenuItemCloseProject, &QAction::triggered, session, &TProjectSession::CloseProject);
    connect(FUi->MenuItemExit, &QAction::triggered, this, &TMainForm::close);
    BindRecentProjects(FWorkspace, *FUi->MenuItemProjects);

    const std::pair<QAbstractButton*, QAction*> twins[] = {
        {FUi->PanelNewProject, FUi->MenuItemRecord},
        {FUi->PanelOpenProject, FUi->MenuItemOpenProject},
        {FUi->ButtonSaveProject, FUi->MenuItemSaveProject},
        {FUi->ButtonClose, FUi->MenuItemExit},
    };
    for (const auto& [button, item] : twins)
        connect(button, &QAbstractButton::clicked, item, &QAction::trigger);

    connect(session, &TProjectSession::RecentChanged, this, &TMainForm::Navigation);
    connect(session, &TProjectSession::OpeningChanged, this,
            [this, session] { setCursor(session->Opening() ? Qt::BusyCursor : Qt::ArrowCursor); });
}

void TMainForm::BindSteps() {
    auto* viewGroup = new QActionGroup(this);
    for (const TStepControls& controls : StepControls(*FUi)) {
        FUi->TabControlMain->addTab(Icon(controls.IconName), controls.Caption);
        viewGroup->addAction(controls.ViewItem);
        for (QAction* item : {controls.ViewItem, controls.EditItem}) {
            if (item)
                connect(item, &QAction::triggered, this, [this, step = controls.Step] { GoTo(step); });
        }
    }
    connect(FUi->TabControlMain, &QTabBar::currentChanged, this, &TMainForm::TabControlMainChange);
    PressOnceOnDoubleClick(*FUi->ButtonNext);
    connect(FUi->ButtonNext, &QPushButton::clicked, this, &TMainForm::ButtonNextClick);
    connect(FUi->ButtonBack, &QPushButton::clicked, this, &TMainForm::ButtonBackClick);
    connect(FUi->MenuItemLoggerCut, &QAction::triggered, &FWorkspace.Editor(), &TProjectEditor::CutSample);

    connect(&FWorkspace, &TWorkspace::StepEntered, this, &TMainForm::UpdateActivePage);
    connect(&FWorkspace.Playback(), &TPlaybackControl::Failed, this,
            [](const QString& message) { AppMessageBox(message, QMessageBox::Information); });
}

void TMainForm::BindExport() {
    TExportPages* pages = FExportPages.get();
    connect(FUi->MenuItemCreateVideo, &QAction::triggered, this, [this, pages] {
        GoTo(TStep::CreateVideo);
        pages->PanelCreateVideoClick();
    });
    connect(FUi->MenuItemCreateSite, &QAction::triggered, this, [this, pages] {
        GoTo(TStep::CreateVideo);
        pages->PanelCreateSiteClick();
    });
    connect(FUi->MenuItemCreateDvd, &QAction::triggered, this, &TMainForm::PanelCreateDvdClick);

    connect(pages, &TExportPages::DvdRequested, this, &TMainForm::PanelCreateDvdClick);
    connect(pages, &TExportPages::StateChanged, this, &TMainForm::Navigation);
    connect(pages, &TExportPages::AttentionNeeded, this, [this] {
        const QSignalBlocker keepThePage(FWorkspace);
        FWorkspace.GoTo(TStep::CreateVideo);
        FExportPages->SetProject(FWorkspace.Project());
        Navigation();
    });
    connect(pages, &TExportPages::VideoCreated, this, [this] { TDialogHolder<TFormFinishConvert>(this)->exec(); });
    connect(pages, &TExportPages::ConversionCrashed, this, [this](const QString& message) {
        ShowCrashReport(std::runtime_error(message.toStdString()), this, kMainUnitName);
    });
    connect(pages, &TExportPages::Logged, FUi->MemoLog, &QPlainTextEdit::appendPlainText);
}

void TMainForm::BindLink() {
    connect(&FLink, &TRecorderLink::RecorderEnded, this, &TMainForm::Finished);
    connect(&FLink, &TRecorderLink::RestoreRequested, this, &TMainForm::SecondStart);
    connect(&FLink, &TRecorderLink::ProjectDelivered, this, [this](const QString& project) {
        if (!FExportPages->Converting())
            BringToFront();
        FWorkspace.Session().AcceptRecording(project);
    });
}

void TMainForm::BindNotices() {
    connect(FUi->MenuItemCheckUpdates, &QAction::triggered, this, [this] { FNotices.ShowUpdateDialog(); });
    QTimer::singleShot(kUpdateCheckDelay, this, [this] { FNotices.StartUpdateCheck(); });
}

void TMainForm::UpdateActivePage(TStep step) {
    if (step == TStep::CreateVideo) {
        FExportPages->SetProject(FWorkspace.Project());
        FExportPages->ShowTargets();
    }
    Navigation();
}

// The central refresh: whatever the window shows follows from the step, the project and the export's state.
void TMainForm::Navigation() {
    const TStep step = FWorkspace.Step();
    const bool open = FWorkspace.Project().IsOpen();
    const bool exporting = step == TStep::CreateVideo;
    const TExportControls controls = FExportPages->Controls();

    const int page = exporting ? kFirstExportPage : step == TStep::Projects ? 0 : 1;
    FUi->PageControlMain->setCurrentIndex(page);
    FWorkspace.NoteActivePage(page + (exporting ? static_cast<int>(FExportPages->Page()) : 0));

    const QSignalBlocker quiet(FUi->TabControlMain);
    FUi->TabControlMain->setCurrentIndex(static_cast<int>(step));
    FUi->PanelSteps->setVisible(open);
    FUi->TabControlMain->setEnabled(controls.TabsEnabled);
    StepControls(*FUi)[static_cast<int>(step)].ViewItem->setChecked(true);

    FUi->BottomPanel->setVisible(open);
    FUi->ButtonBack->setEnabled(exporting ? controls.BackEnabled : step != TStep::Projects);
    FUi->ButtonNext->setEnabled(exporting ? controls.NextEnabled : open);
    ShowNextButton(exporting && controls.NextConverts);
    BlockMenu(controls.MenusBlocked);
}

void TMainForm::ShowNextButton(bool converts) {
    FUi->ButtonNext->setText(converts ? messages::kConvert : messages::kNext);
    FUi->ButtonNext->setIcon(Icon(converts ? "convert_on_accent" : "next_on_accent"));
    // The arrow stands after the caption.
    FUi->ButtonNext->setLayoutDirection(converts ? Qt::LeftToRight : Qt::RightToLeft);
}

void TMainForm::BlockMenu(bool blocked) {
    FUi->MenuItemRecord->setEnabled(!blocked);
    FUi->MenuItemOpenProject->setEnabled(!blocked);
    FUi->MenuItemProjects->setEnabled(!blocked && !FWorkspace.Session().Recent().PathProjects().isEmpty());

    const bool editable = !blocked && FWorkspace.Project().IsOpen();
    const QList<QAction*> fileItems{FUi->MenuItemSaveProject, FUi->MenuItemSaveProjectAs, FUi->MenuItemCloseProject,
                                    FUi->MenuItemCreateVideo, FUi->MenuItemCreateDvd,     FUi->MenuItemCreateSite};
    for (QAction* item : fileItems + FUi->MenuView->actions() + FUi->MenuEdit->actions())
        item->setEnabled(editable);
    FUi->ButtonSaveProject->setEnabled(editable);
}

void TMainForm::GoTo(TStep step) {
    if (!FWorkspace.GoTo(step))
        AppMessageBox("Пожалуйста, откройте файл проекта", QMessageBox::Critical);
}

void TMainForm::TabControlMainChange(int tab) {
    GoTo(static_cast<TStep>(tab));
}

void TMainForm::ButtonNextClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    if (FWorkspace.Step() == TStep::CreateVideo)
        FExportPages->Next();
    else
        GoTo(NextStep(FWorkspace.Step()));
}

void TMainForm::ButtonBackClick() {
    if (FWorkspace.Step() != TStep::CreateVideo || !FExportPages->Back())
        GoTo(PreviousStep(FWorkspace.Step()));
}

void TMainForm::PanelCreateDvdClick() {
    const auto keep = FWorkspace.Session().KeepProject();
    FWorkspace.Playback().Pause();
    // Its settings are written when it is freed.
    const TDialogHolder<TFormDVDWizard> wizard(FWorkspace.Project(), FWorkspace.Playback().VideoFrame(), this);
    connect(&*wizard, &TFormDVDWizard::Log, FUi->MemoLog, &QPlainTextEdit::appendPlainText);
    wizard->exec();
}

void TMainForm::sPanel1Click() {
    FWorkspace.Playback().Pause();
    switch (FLink.StartRecorder(ProgramPath())) {
        case TRecorderLink::TStart::Started: showMinimized(); break;
        case TRecorderLink::TStart::NotFound:
            AppMessageBox("Программа записи не найдена", QMessageBox::Critical);
            break;
        case TRecorderLink::TStart::AlreadyRunning:
            AppMessageBox("Программа записи уже запущена.", QMessageBox::Warning);
            break;
    }
}

// While the open command is not to be had, as during an export, the window only comes forward.
void TMainForm::SecondStart(const QString& projectFile) {
    BringToFront();
    if (!projectFile.isEmpty() && FUi->MenuItemOpenProject->isEnabled())
        OpenProjectFile(FWorkspace, projectFile);
}

void TMainForm::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

}  // namespace vidomir
