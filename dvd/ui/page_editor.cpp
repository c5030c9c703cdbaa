#include "dvd/ui/page_editor.h"

#include <QClipboard>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include "common/messages.h"
#include "common/paths.h"
#include "dvd/ui/background_panel.h"
#include "dvd/ui/picture_panel.h"
#include "dvd/ui/text_panel.h"
#include "graphics/layers/layer.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "ui_page_editor.h"

namespace vidomir {
namespace {

constexpr auto kLayers = TLvxViewClipboardMode::vcm_ActiveLayer;
constexpr float kPasteOffset = 10;
constexpr TColor32 kDeskColor = 0xFF4B4B4B;

enum TSettingsTab { BackgroundTab, TextTab, ImageTab };

struct THandlePicture {
    const char* FileName;
    std::vector<int> Handles;
};

}  // namespace

TPageEditor::TPageEditor(TTemplateKind kind, QWidget* parent)
    : QWidget(parent), FUi(std::make_unique<Ui::PageEditor>()), FKind(kind) {
    FUi->setupUi(this);
    setFocusProxy(FUi->ProjectViewMenu);
    View().SetColor(kDeskColor);
    FUi->TabControlPages->setExpanding(false);
    FUi->TabControlPages->setDrawBase(false);
    FUi->TabControlPages->setVisible(kind == TTemplateKind::DvdMenu);
    AddSettingsTab(FBackground = new TBackgroundPanel(View(), kind), "TabSheetBackground", "Фон");
    AddSettingsTab(FText = new TTextPanel(View(), kind), "TabSheetText", "Текст");
    AddSettingsTab(FImage = new TPicturePanel(View(), kind), "TabSheetImage", "Рисунок");
    CreateMenu();
    LoadHandlePictures();

    connect(FUi->ProjectViewMenu, &TLvxProjectView::ChangeActiveLayer, this, &TPageEditor::MirrorSelection);
    connect(FUi->ProjectViewMenu, &TLvxProjectView::MouseUp, this, [this] {
        if (!View().GetActiveLayer())
            MirrorSelection();
    });
    connect(FUi->TabControlPages, &QTabBar::currentChanged, this, &TPageEditor::ShowPage);
    connect(FText, &TTextPanel::DeleteRequested, this, &TPageEditor::DeleteLayers);
    connect(FImage, &TPicturePanel::DeleteRequested, this, &TPageEditor::DeleteLayers);
    FillPanels();
}

TPageEditor::~TPageEditor() = default;

TLvxView& TPageEditor::View() const {
    return FUi->ProjectViewMenu->View();
}

void TPageEditor::AddSettingsTab(QWidget* panel, const QString& name, const QString& caption) {
    // In a small window a panel scrolls, but never sideways.
    auto* sheet = new QScrollArea(this);
    sheet->setObjectName(name);
    sheet->setFocusPolicy(Qt::NoFocus);
    sheet->setWidgetResizable(true);
    sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet->setWidget(panel);
    panel->setAutoFillBackground(false);
    sheet->viewport()->setAutoFillBackground(false);
    sheet->setMinimumWidth(panel->minimumSizeHint().width() + sheet->verticalScrollBar()->sizeHint().width());
    FUi->PageControlEditor->addTab(sheet, caption);
}

void TPageEditor::CreateMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("MenuProjectView");
    menu->addActions({FUi->ItemCut, FUi->ItemCopy, FUi->ItemPaste, FUi->ItemDelete});
    // The keys work only on the page, not in the panels' edits.
    for (QAction* item : menu->actions())
        item->setShortcutContext(Qt::WidgetShortcut);
    FUi->ProjectViewMenu->addActions(menu->actions());
    menu->addSeparator();
    menu->addActions({FUi->ItemAddText, FUi->ItemAddImage});
    menu->addSeparator();
    menu->addAction(FUi->ItemGrid);
    FUi->ProjectViewMenu->SetPopupMenu(menu);

    connect(FUi->ItemCut, &QAction::triggered, this, &TPageEditor::CutLayers);
    connect(FUi->ItemCopy, &QAction::triggered, this, [this] { View().Copy(kLayers); });
    connect(FUi->ItemPaste, &QAction::triggered, this, [this] { View().PasteLayers(kPasteOffset); });
    connect(FUi->ItemDelete, &QAction::triggered, this, &TPageEditor::DeleteLayers);
    connect(FUi->ItemAddText, &QAction::triggered, FText, &TTextPanel::AddText);
    connect(FUi->ItemAddImage, &QAction::triggered, FImage, &TPicturePanel::AddImages);
    connect(FUi->ItemGrid, &QAction::triggered, this, &TPageEditor::ToggleGrid);
    connect(menu, &QMenu::aboutToShow, this, &TPageEditor::UpdateComponents);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TPageEditor::UpdateComponents);
}

void TPageEditor::LoadHandlePictures() {
    const THandlePicture pictures[] = {
        {"marker4.png", {2, 4, 6, 8, 5}}, {"marker2.png", {10}}, {"marker3.png", {1, 3, 7, 9}}};
    for (const THandlePicture& picture : pictures) {
        const QString fileName = ProgramPath() + "Data/" + picture.FileName;
        for (const int handle : FileExists(fileName) ? picture.Handles : std::vector<int>()) {
            View().GetCorner(handle).SetImageFileName(fileName);
            View().GetCorner(handle).Style = TLvxViewCornerStyle::vcs_Image;
        }
    }
    View().GetCorner(0).Cursor = crHandPoint;
}

void TPageEditor::ShowLoadedPages() {
    QTabBar& tabs = *FUi->TabControlPages;
    {
        const QSignalBlocker quiet(tabs);
        while (tabs.count() > 0)
            tabs.removeTab(0);
        for (int number = 1; number <= View().Pages().Count(); ++number)
            tabs.addTab(FKind == TTemplateKind::Slide ? "Заставка"
                                                      : messages::kMenuPage + ' ' + QString::number(number));
    }
    // A hidden tab bar does not tell its layout that it has grown; without this it stays 0 pixels high.
    tabs.updateGeometry();
    ShowPage(0);
}

void TPageEditor::ShowPage(int index) {
    const std::vector<TLvxPage*> pages = View().Pages().ItemsOf<TLvxPage>();
    if (index < 0 || index >= std::ssize(pages))
        return;
    View().SelectPage(pages[index], false);
    MirrorSelection();
    if (isVisible())
        setFocus();
}

void TPageEditor::MirrorSelection() {
    if (FDeletingLayer || !View().GetActivePage())
        return;
    FillPanels();
    // Turning a tab would pull the focus into it.
    const bool pageFocused = FUi->ProjectViewMenu->hasFocus();
    FUi->PageControlEditor->setCurrentIndex(FText->Layer() ? TextTab : FImage->Layer() ? ImageTab : BackgroundTab);
    if (pageFocused)
        setFocus();
}

void TPageEditor::FillPanels() {
    FBackground->SettingsBkgndToPanel();
    FText->SettingsTextToPanel();
    FImage->SettingsImageToPanel();
    UpdateComponents();
}

void TPageEditor::UpdateComponents() {
    for (QAction* item : {FUi->ItemCut, FUi->ItemCopy, FUi->ItemDelete})
        item->setEnabled(FText->Layer() || FImage->Layer());
    FUi->ItemPaste->setEnabled(View().IsPaste(kLayers));
    FUi->ItemGrid->setChecked(View().GetActivePage() && View().GetActivePage()->GridRect().Enable());
}

void TPageEditor::RemoveLayers(const std::function<void()>& command) {
    const QScopedValueRollback deleting(FDeletingLayer, true);
    const TLvxBatch batch(View(), kUpdateNotify);
    command();
    FillPanels();
}

void TPageEditor::DeleteLayers() {
    RemoveLayers([this] {
        for (TLvxLayer* layer : View().ActiveLayers().ItemsOf<TLvxLayer>())
            layer->Free();
    });
}

void TPageEditor::CutLayers() {
    RemoveLayers([this] { View().Cut(kLayers); });
}

void TPageEditor::ToggleGrid() {
    for (const TLvxPage* page : View().Pages().ItemsOf<TLvxPage>()) {
        TLvxGridRect& grid = page->GridRect();
        grid.SetEnable(!grid.Enable());
        grid.SetCenter(true);
        grid.SetSize({32, 32});
        grid.SetMagnet(8);
    }
    UpdateComponents();
}

}  // namespace vidomir
