#include "export/ui/presets_page.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "common/messages.h"
#include "common/ui/skin.h"
#include "export/ui/preset_delegates.h"
#include "ui_presets_page.h"

namespace vidomir {
namespace {

constexpr int kSearchGroup = 0;

struct TCategoryLook {
    const QString& Prompt;
    const QString& SearchHint;
    int FirstGroup;
    // The list items that have a line under them; a negative number counts from the end.
    std::array<int, 3> Separators;
};

const TCategoryLook kCategories[] = {
    {messages::kEnterFormat, messages::kSearchFormatHint, 3, {0, 1, -5}},
    {messages::kEnterPhone, messages::kSearchPhoneHint, 3, {0, 2, -2}},
    {messages::kEnterSite, messages::kSearchSiteHint, 1, {0, 0, -2}},
};

}  // namespace

TFramePagePresets::TFramePagePresets(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::PresetsPage>()) {
    FUi->setupUi(this);
    FUi->GroupsList->setItemDelegate(new TGroupDelegate(this));
    FUi->DevicesList->setItemDelegate(new TDeviceDelegate(this));
    FUi->DevicesList->setColumnCount(3);
    FUi->DevicesList->verticalHeader()->setDefaultSectionSize(TDeviceDelegate::kRowHeight);
    FUi->FindEdit->addAction(Icon("search"), QLineEdit::LeadingPosition)->setObjectName("ImageSearch");
    FUpdateDevicesTimer.setInterval(std::chrono::milliseconds(500));
    BindControls();

    FChoice.LoadDataBase();
    SelectCategory(kFormatsSection);
}

TFramePagePresets::~TFramePagePresets() = default;

void TFramePagePresets::BindControls() {
    TZTStringGrid* grid = FUi->DevicesList;
    connect(grid, &TZTStringGrid::MouseEntered, this, &TFramePagePresets::DevicesListMouseEnter);
    connect(grid, &TZTStringGrid::MouseLeft, this, [grid] { grid->SelectCell(-1, false); });
    connect(grid, &TZTStringGrid::MouseMoved, this, &TFramePagePresets::DevicesListMouseMove);
    connect(grid, &TZTStringGrid::MouseReleased, this, &TFramePagePresets::SelectDevice);
    connect(grid, &TZTStringGrid::EnterPressed, this, [this, grid] { SelectDevice(grid->SelectedCell()); });
    connect(grid, &TZTStringGrid::DoubleClicked, this, &TFramePagePresets::DevicesListDblClick);

    FUi->GroupsList->viewport()->installEventFilter(this);
    connect(FUi->GroupsList, &QListWidget::clicked, this, &TFramePagePresets::UpdateDevicesTimerTimer);
    connect(FUi->GroupsList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!FHighlighting)
            SelectGroup(row);
    });
    connect(&FUpdateDevicesTimer, &QTimer::timeout, this, &TFramePagePresets::UpdateDevicesTimerTimer);
    connect(FUi->FindEdit, &QLineEdit::textChanged, this, &TFramePagePresets::FindEditChange);
}

void TFramePagePresets::SelectCategory(int categoryIndex) {
    FCategory = categoryIndex;
    FUi->FindEdit->clear();
    FUi->FindEdit->setPlaceholderText(kCategories[FCategory].Prompt);
    // What was found in another category cannot be chosen in this one.
    FChoice.DatabasePresets().GroupForFind.ClearDevices();
    FillGroups();
    SelectGroup(kCategories[FCategory].FirstGroup);
    if (isVisible())
        FUi->GroupsList->setFocus();
}

void TFramePagePresets::FillGroups() {
    const QScopedValueRollback filling(FHighlighting, true);
    QListWidget& list = *FUi->GroupsList;
    list.clear();
    for (int i = 0; const TGroupDevices* group = FChoice.DatabasePresets().GetGroup(FCategory, i); ++i) {
        list.addItem(group->Name);
        list.item(i)->setData(kIconImageRole, group->IconImage);
    }
    for (const int position : kCategories[FCategory].Separators) {
        if (QListWidgetItem* item = list.item(position < 0 ? list.count() + position : position))
            item->setData(kSeparatorRole, true);
    }
}

void TFramePagePresets::SelectLastPresets() {
    const TGroupDevices* group = ChosenDevice().Parent();
    if (!group)
        return;
    SelectGroup(FChoice.DatabasePresets().FindGroup(FCategory, group->Name) + 1);
    FUi->DevicesList->SelectCell(group->FindDevice(ChosenDevice().FullName), true);
}

void TFramePagePresets::SelectGroup(int index) {
    FUpdateDevicesTimer.stop();
    FSelectGroupIndex = index;
    HighlightGroup(index);
    const QStringList names = FChoice.DatabasePresets().GetDevices(FCategory, index);
    FUi->DevicesList->Fill(names);
    DecorateDevices();

    if (index != kSearchGroup)
        FUi->LabelNoPresets->setText(messages::kEmptyList);
    else
        FUi->LabelNoPresets->setText(SearchText().isEmpty() ? kCategories[FCategory].SearchHint
                                                            : messages::kNothingFound);
    FUi->PanelNoPresets->setVisible(names.isEmpty());
}

void TFramePagePresets::HighlightGroup(int index) {
    const QScopedValueRollback highlighting(FHighlighting, true);
    FUi->GroupsList->setCurrentRow(index);
}

TDevicePtr TFramePagePresets::DeviceAt(int index) const {
    const TGroupDevices* group = FChoice.DatabasePresets().GetGroup(FCategory, FSelectGroupIndex);
    return group ? group->GetDevice(index) : nullptr;
}

void TFramePagePresets::SelectDevice(int index) {
    if (const TDevicePtr device = DeviceAt(index)) {
        FChoice.Choose(FCategory, device);
        DecorateDevices();
    }
}

void TFramePagePresets::DecorateDevices() {
    for (int i = 0; const TDevicePtr device = DeviceAt(i); ++i) {
        QTableWidgetItem& item = FUi->DevicesList->Cell(i);
        item.setData(kIconImageRole, device->IconImage);
        item.setData(kChosenRole, FChoice.IsChosen(FCategory, *device));
    }
}

QString TFramePagePresets::SearchText() const {
    const QString text = FUi->FindEdit->text().trimmed();
    return std::ranges::any_of(kCategories, [&](const TCategoryLook& look) { return look.Prompt == text; }) ? QString()
                                                                                                            : text;
}

bool TFramePagePresets::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        GroupsListMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QWidget::eventFilter(watched, event);
}

void TFramePagePresets::GroupsListMouseMove(QPoint position) {
    const QModelIndex under = FUi->GroupsList->indexAt(position);
    const int row = under.isValid() ? under.row() : FUi->GroupsList->count() - 1;
    if (row == FUi->GroupsList->currentRow())
        return;
    HighlightGroup(row);
    FUpdateDevicesTimer.start();
}

void TFramePagePresets::UpdateDevicesTimerTimer() {
    SelectGroup(FUi->GroupsList->currentRow());
    if (isVisible())
        FUi->GroupsList->setFocus();
}

void TFramePagePresets::DevicesListMouseMove(int cell) {
    FUpdateDevicesTimer.stop();
    HighlightGroup(FSelectGroupIndex);
    FUi->DevicesList->SelectCell(cell, false);
}

void TFramePagePresets::DevicesListMouseEnter() {
    if (!FUi->FindEdit->hasFocus())
        FUi->DevicesList->setFocus();
}

void TFramePagePresets::DevicesListDblClick(int cell) {
    if (!DeviceAt(cell))
        return;
    SelectDevice(cell);
    emit OnDblClickDevice();
}

void TFramePagePresets::FindEditChange() {
    const QString text = SearchText();
    if (text.isEmpty())
        return;
    FChoice.DatabasePresets().FindDevices(text, FCategory);
    SelectGroup(kSearchGroup);
}

}  // namespace vidomir
