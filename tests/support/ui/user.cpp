#include "tests/support/ui/user.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>

namespace vidomir::test {
namespace {

QString Describe(const QDialog& dialog) {
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return box ? box->text() : dialog.metaObject()->className();
}

}  // namespace

void Show(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 60'000));
    window.activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() != nullptr; }));
}

void Click(QWidget& control) {
    ASSERT_TRUE(control.isVisible()) << control.objectName() << " is hidden";
    ASSERT_TRUE(control.isEnabled()) << control.objectName() << " is disabled";
    // A stretched check box or radio button answers only on its mark and caption.
    const bool marked = qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control);
    QTest::mouseClick(&control, Qt::LeftButton, {}, marked ? QPoint(8, control.height() / 2) : control.rect().center());
}

void Click(const QWidget& window, const QString& name) {
    Click(Child(window, name));
}

void Drag(QWidget& control, QPoint from, QPoint to) {
    QTest::mousePress(&control, Qt::LeftButton, {}, from);
    for (const QPoint point : {(from + to) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, point, control.mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&control, &move);
    }
    QTest::mouseRelease(&control, Qt::LeftButton, {}, to);
}

void DoubleClick(QWidget& control, std::chrono::milliseconds apart) {
    ASSERT_TRUE(control.isVisible() && control.isEnabled()) << control.objectName();
    // Clear of the times that QTest gives its own events.
    static int timestamp = 100'000'000;
    QWindow* window = control.window()->windowHandle();
    const QPointF global = control.mapToGlobal(control.rect().center());
    const QPointF local = window->mapFromGlobal(global);
    for (int click = 0; click < 2; ++click) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            timestamp);
        qt_handleMouseEvent(window, local, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, timestamp + 1);
        QCoreApplication::processEvents();
        timestamp += static_cast<int>(apart.count());
    }
    timestamp += 100'000;
}

void Type(QWidget& edit, const QString& text) {
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    // QTest::keyClicks() knows only ASCII.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &edit, character == '\n' ? Qt::Key_Return : Qt::Key_unknown, character, {});
}

void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("VIDOMIR_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // Scroll areas settle their bars by queued calls, and a change of layout climbs one level with each delivery.
    for (int level = 0; level < 10; ++level)
        QCoreApplication::sendPostedEvents();
    window.grab().save(folder + '/' + name + ".png");
}

class TDialogScript::TWatcher : public QObject {
public:
    explicit TWatcher(TDialogScript& script) : FScript(script) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        if (const QPointer dialog = qobject_cast<QDialog*>(object); dialog && dialog->isModal()) {
            // Later, when the dialog's own event loop runs.
            const auto answer = [this, dialog] {
                if (dialog && dialog->isVisible())
                    FScript.Answer(*dialog);
            };
            QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
        }
        return false;
    }

private:
    TDialogScript& FScript;
};

TDialogScript::TDialogScript() : FWatcher(std::make_unique<TWatcher>(*this)) {}

TDialogScript::~TDialogScript() {
    EXPECT_EQ(FSteps.size(), 0u) << "expected dialogs did not appear";
}

void TDialogScript::ExpectMessage(const QString& text, QMessageBox::StandardButton answer) {
    ExpectDialog([=](QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box && box->text().contains(text) && box->button(answer)) {
            box->button(answer)->click();
            return;
        }
        ADD_FAILURE() << "Expected the message \"" << text << "\" but got: " << Describe(dialog);
        dialog.reject();
    });
}

void TDialogScript::ExpectFileDialog(const QString& fileName) {
    ExpectDialog([=](QDialog& dialog) {
        const bool isFileDialog = qobject_cast<QFileDialog*>(&dialog);
        EXPECT_TRUE(isFileDialog) << "Expected a file dialog but got: " << Describe(dialog);
        if (!isFileDialog || fileName.isEmpty()) {
            dialog.reject();
            return;
        }
        Child<QLineEdit>(dialog, "fileNameEdit").setText(fileName);
        dialog.accept();
    });
}

void TDialogScript::ExpectDialog(std::function<void(QDialog&)> step) {
    FSteps.push_back(std::move(step));
}

void TDialogScript::Answer(QDialog& dialog) {
    if (FSteps.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << Describe(dialog);
        dialog.reject();
        return;
    }
    const auto step = std::move(FSteps.front());
    FSteps.pop_front();
    step(dialog);
}

}  // namespace vidomir::test
