#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

#include "common/messages.h"
#include "common/ui/pos_bar.h"
#include "export/ui/presets_page.h"
#include "export/ui/quality_page.h"
#include "export/ui/zt_string_grid.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

void Hover(QWidget& widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, {}, {});
    QApplication::sendEvent(&widget, &move);
}

QPoint CenterOf(const TZTStringGrid& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

TEST(PresetsPage, AChosenPhoneIsSelectedAgainAtTheNextStart) {
    {
        TFramePagePresets page;
        page.resize(780, 560);
        page.SelectCategory(kPhonesSection);
        Show(page);
        const QSignalSpy doubleClicks(&page, &TFramePagePresets::OnDblClickDevice);
        auto& groups = Child<QListWidget>(page, "GroupsList");
        auto& grid = Child<TZTStringGrid>(page, "DevicesList");

        Hover(*groups.viewport(), groups.visualItemRect(groups.item(5)).center());
        EXPECT_EQ(grid.Cell(0).text(), "Android, малый экран");
        ASSERT_TRUE(WaitUntil([&] { return grid.Cell(0).text() == "Телефон с экраном 176x144"; }));

        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CenterOf(grid, 0, 2));
        EXPECT_EQ(doubleClicks.size(), 0) << "the third cell is empty";
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CenterOf(grid, 0, 0));
        EXPECT_EQ(doubleClicks.size(), 1);
        Hover(*grid.viewport(), CenterOf(grid, 0, 0));
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Return);
        Hover(*grid.viewport(), CenterOf(grid, 0, 0));
        Screenshot(page, "export_phones");
    }
    TFramePagePresets page;
    page.SelectCategory(kPhonesSection);
    page.SelectLastPresets();
    EXPECT_EQ(page.ChosenDevice().FullName, "Телефон с экраном 320x240");
    EXPECT_EQ(Child<QListWidget>(page, "GroupsList").currentRow(), 5);
    EXPECT_EQ(Child<TZTStringGrid>(page, "DevicesList").SelectedCell(), 1);
}

TEST(PresetsPage, SearchShowsWhatItFindsOrSaysWhyNot) {
    TFramePagePresets page;
    page.resize(780, 340);
    Show(page);
    auto& find = Child<QLineEdit>(page, "FindEdit");
    auto& grid = Child<TZTStringGrid>(page, "DevicesList");
    const auto& label = Child<QLabel>(page, "LabelNoPresets");

    Type(find, "avi");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_FALSE(label.isVisible());
    QWheelEvent wheel(CenterOf(grid, 0, 0), {}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(grid.SelectedCell(), 3) << "one row further lies under the mouse";

    Type(find, "нет такого");
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(label.text(), "(Не найдено)");

    Type(find, "avi");
    page.SelectCategory(kSitesSection);
    find.setText(messages::kEnterSite);
    auto& groups = Child<QListWidget>(page, "GroupsList");
    EXPECT_EQ(groups.currentRow(), 1);
    QTest::keyClick(&groups, Qt::Key_Up);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(label.text(), messages::kSearchSiteHint);
    Screenshot(page, "export_search");
}

class QualityPage : public testing::Test {
protected:
    void Load(int section, int group) {
        TPresetChoice choice;
        choice.LoadDataBase();
        Page.LoadPresets(*choice.DatabasePresets().GetGroup(section, group)->GetDevice(0), {1280, 720}, 60'000);
        Show(Page);
    }

    QLineEdit& Edit(const QString& name) const { return Child<QLineEdit>(Page, name); }

    TDialogScript Dialogs;
    TFrameQuality Page;
};

TEST_F(QualityPage, WhateverIsTypedLeavesAValidPreset) {
    Load(kFormatsSection, 1);
    const std::pair<const char*, const char*> sizes[] = {
        {"800Х600", "800x600"}, {"6a4-0*48.0", "640x480"}, {"640", "568x320"},         {"x", "568x320"},
        {"", "568x320"},        {"1x1", "32x32"},          {"9999x9999", "3600x3600"}, {"999999999", "1280x720"},
    };
    for (const auto& [typed, kept] : sizes) {
        Type(Edit("EditFrameSize"), typed + QString("\n"));
        EXPECT_EQ(Edit("EditFrameSize").text(), kept) << typed;
        EXPECT_EQ(Page.GetFFMpegParams().FrameSize, kept) << typed;
    }
    for (const auto& [typed, kept] : {std::pair{"2500", 2500}, {"", 2500}, {"0", 32}, {"9999999", 50000}, {"z", 328}}) {
        Type(Edit("EditBitrate"), typed + QString("\n"));
        EXPECT_EQ(Edit("EditBitrate").text(), QString::number(kept) + " Кбит") << typed;
        EXPECT_EQ(Page.GetFFMpegParams().VideoBitrate, kept * 1000) << typed;
    }
    auto& fileSize = Child<QSpinBox>(Page, "EditFileSize");
    Type(fileSize, "900");
    EXPECT_EQ(Edit("EditBitrate").text(), "50000 Кбит");
    QTest::keyClick(&fileSize, Qt::Key_Return);
    EXPECT_EQ(fileSize.value(), 359);
}

TEST_F(QualityPage, TheBarsMoveTheEdits) {
    Load(kFormatsSection, 1);
    auto& size = Child<TPosbar>(Page, "PosBarFrameSize");
    auto& quality = Child<TPosbar>(Page, "PosBarBitrate");
    Drag(size, size.PointOf(size.Position()), size.PointOf(1));
    EXPECT_EQ(Edit("EditFrameSize").text(), "424x240");
    Drag(quality, quality.PointOf(quality.Position()), {0, quality.height() / 2});
    EXPECT_EQ(Edit("EditBitrate").text(), "221 Кбит");  // 424 x 240 x 0.1151 x 30 / 1.55 / 1.0247
    EXPECT_EQ(Child<QSpinBox>(Page, "EditFileSize").value(), 2);
}

TEST_F(QualityPage, H263RefusesOtherSizes) {
    Load(kPhonesSection, 5);
    Dialogs.ExpectMessage(messages::kSizeNotSupported);
    Type(Edit("EditFrameSize"), "320x240\n");
    EXPECT_EQ(Edit("EditFrameSize").text(), "176x144");
}

}  // namespace
}  // namespace vidomir::test
