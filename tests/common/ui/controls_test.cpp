
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "common/ui/dialog_holder.h"
#include "common/ui/frame_view.h"
#include "common/ui/image_button.h"
#include "common/ui/message_box.h"
#include "common/ui/pos_bar.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

QPixmap Square(const QColor& color) {
    QPixmap pixmap(10, 10);
    pixmap.fill(color);
    return pixmap;
}

QColor ColorAt(QWidget& widget, QPoint point) {
    return widget.grab().toImage().pixelColor(point);
}

// A track of 200 pixels for 0..100, which starts at x = 15.
class PosBar : public testing::Test {
protected:
    PosBar() {
        Bar.SetThumbImage(Square(Qt::blue));
        Bar.SetCutLeftImage(Square(Qt::red));
        Bar.SetCutRightImage(Square(Qt::green));
        Bar.SetCutMode(true);
        Bar.resize(230, 30);
        for (const auto& [signal, name] : {std::pair{&TPosbar::OnChangePosBegin, "begin"},
                                           {&TPosbar::OnChangePosMoving, "move"},
                                           {&TPosbar::OnChangePosEnd, "end"}}) {
            QObject::connect(&Bar, signal, [this, event = name](TMovingState state, qint64 position) {
                Events << QString("%1 %2 %3").arg(event).arg(static_cast<int>(state)).arg(position);
            });
        }
        Show(Bar);
    }

    TPosbar Bar;
    QStringList Events;
};

TEST_F(PosBar, PressJumpsAndDragFollows) {
    Drag(Bar, {55, 15}, {400, 15});
    EXPECT_THAT(Events, ElementsAre("begin 1 20", "move 1 100", "move 1 100", "end 1 100"));
    EXPECT_EQ(ColorAt(Bar, {215, 15}), Qt::blue);

    Events.clear();
    QTest::mouseClick(&Bar, Qt::RightButton, {}, {55, 15});
    EXPECT_THAT(Events, ElementsAre("begin 0 100", "end 0 100"));

    Bar.SetMax(0);
    Drag(Bar, {55, 15}, {100, 15});
    EXPECT_EQ(Bar.Position(), 0);
}

TEST_F(PosBar, MarkersStayUnderThePointerAndKeepTheirDistance) {
    Bar.SetMinCutSize(10);
    Drag(Bar, {7, 25}, {47, 25});
    EXPECT_EQ(Bar.CutBegin(), 20);
    EXPECT_EQ(ColorAt(Bar, {47, 25}), Qt::red);
    Drag(Bar, {220, 25}, {0, 25});
    EXPECT_EQ(Bar.CutEnd(), 30);
    EXPECT_EQ(Bar.Position(), 50);

    QTest::keyClick(&Bar, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Bar.CutBegin(), 19);
    Bar.SetMinCutSize(500);
    EXPECT_EQ(Bar.MinCutSize(), 100);
}

TEST_F(PosBar, FocusShowsAroundTheThumbWithoutHidingIt) {
    Bar.clearFocus();
    const QColor above = ColorAt(Bar, {115, 8});
    Bar.setFocus();
    ASSERT_TRUE(WaitUntil([this] { return Bar.hasFocus(); }));
    EXPECT_NE(ColorAt(Bar, {115, 8}), above);
    EXPECT_EQ(ColorAt(Bar, {115, 15}), Qt::blue);
}

TEST_F(PosBar, VerticalRunsUpwardsAndHiddenUsesTheWholeLength) {
    Bar.SetVerticalOrientation(true);
    Bar.resize(30, 230);
    QTest::mouseClick(&Bar, Qt::LeftButton, {}, {15, 230 - 55});
    EXPECT_EQ(Bar.Position(), 20);
    EXPECT_EQ(Bar.CutLeftRect(), QRect(20, 215, 10, 10));
    Bar.SetBarVisible(false);
    EXPECT_EQ(Bar.CutRightRect(), QRect(0, 0, 10, 10));
}

// The dialog goes with its parent while it is shown; the holder then has nothing left to free.
TEST(DialogHolder, LetsGoOfADialogWhoseParentWentWhileItWasShown) {
    auto* parent = new QWidget;
    Show(*parent);
    {
        const TDialogHolder<QDialog> dialog(parent);
        QTimer::singleShot(0, [parent] { delete parent; });
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog);
    }
    const TDialogHolder<QDialog> alone;
    EXPECT_TRUE(alone);
}

// Where the desktop composes its windows, the window beneath is asked for no repaint when a dialog goes.
TEST(DialogHolder, FreesADialogOverAWindowThatIsNeverAskedToRepaint) {
    struct TNoRepaint : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::Expose || event->type() == QEvent::Paint;
        }
    } noRepaint;
    QWidget parent;
    parent.resize(300, 200);
    Show(parent);
    QPointer<QDialog> shown;
    {
        const TDialogHolder<QDialog> dialog(&parent);
        shown = &*dialog;
        dialog->setGeometry(QRect(parent.geometry().center(), QSize(100, 80)));
        QTimer::singleShot(0, &*dialog, [&] { dialog->accept(); });
        dialog->exec();
        ASSERT_TRUE(shown->frameGeometry().intersects(parent.frameGeometry()));
    }
    // Filters run newest first: this one takes every repaint from the holder's.
    parent.windowHandle()->installEventFilter(&noRepaint);
    EXPECT_TRUE(WaitUntil([&] { return shown.isNull(); }));
}

TEST(ImageButton, ShowsTheFaceOfItsState) {
    using enum TImageButton::TFace;
    TImageButton button;
    button.SetImage(NormalImage, Square(Qt::red));
    button.SetImage(DownImage, Square(Qt::green));
    button.SetImage(DisabledImage2, Square(Qt::blue));
    const QPoint middle = button.rect().center();

    button.setDown(true);
    EXPECT_EQ(ColorAt(button, middle), Qt::green);
    button.setEnabled(false);
    EXPECT_EQ(ColorAt(button, middle), Qt::red);
    button.SetDown(true);
    EXPECT_EQ(ColorAt(button, middle), Qt::blue);
}

TEST(FrameView, FitsTheFrameAndIgnoresItsAlpha) {
    QImage frame(40, 20, QImage::Format_ARGB32);
    frame.fill(0x00FF0000);
    TFrameView view;
    view.resize(100, 100);
    view.SetFrame(frame);
    EXPECT_EQ(ColorAt(view, {50, 50}), Qt::red);
    EXPECT_NE(ColorAt(view, {50, 10}), Qt::red);
}

TEST(MessageBoxes, SpeakRussianAndReturnTheAnswer) {
    QWidget window;
    window.setWindowTitle("Окно");
    Show(window);
    TDialogScript dialogs;
    dialogs.ExpectDialog([](QDialog& dialog) {
        QAbstractButton* no = static_cast<QMessageBox&>(dialog).button(QMessageBox::No);
        EXPECT_EQ(dialog.windowTitle(), "Окно");
        EXPECT_EQ(no->text().remove('&'), "Нет");
        // One line of text stands level with the middle of the icon.
        const auto middle = [&dialog](const char* name) { return Child<QLabel>(dialog, name).geometry().center().y(); };
        EXPECT_NEAR(middle("qt_msgbox_label"), middle("qt_msgboxex_icon_label"), 3);
        Screenshot(dialog, "message_box");
        no->click();
    });
    EXPECT_EQ(AppMessageBox("Сохранить?", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No), QMessageBox::No);

    const QString folder = NewFolder();
    dialogs.ExpectFileDialog(folder);
    dialogs.ExpectFileDialog("");
    EXPECT_EQ(BrowseForFolderPath(), folder);
    EXPECT_EQ(BrowseForFolderPath(), "");
}

TEST(FrameView, PlacesTheVideoByItsRoundedProportions) {
    EXPECT_EQ(ResizePlayer({1280, 720}, {400, 400}), QRect(0, 88, 400, 225));
    EXPECT_EQ(ResizePlayer({1280, 720}, {1000, 400}), QRect(144, 0, 712, 400));
    EXPECT_TRUE(ResizePlayer({1280, 0}, {400, 400}).isEmpty());
}

}  // namespace
}  // namespace vidomir::test
