// What a user does with real windows.
#pragma once

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>

#include "tests/support/support.h"

namespace vidomir::test {

// The child with that objectName; throws when there is none. One in the parent's own window comes first: a closed
// dialog, still to be freed, has controls of the same names.
template <typename T = QWidget>
T& Child(const QObject& parent, const QString& name) {
    const QList<T*> children = parent.findChildren<T*>(name);
    if (children.isEmpty())
        throw std::runtime_error("No control named " + name.toStdString());
    if constexpr (std::is_base_of_v<QWidget, T>) {
        if (const auto* window = qobject_cast<const QWidget*>(&parent)) {
            for (T* child : children) {
                if (child->window() == window->window())
                    return *child;
            }
        }
    }
    return *children.first();
}

// Shows the window and waits until it is on the screen and active.
void Show(QWidget& window);
// A left click. A control that is hidden or disabled fails the test.
void Click(QWidget& control);
void Click(const QWidget& window, const QString& name);
void Drag(QWidget& control, QPoint from, QPoint to);
// Two left clicks that far apart, as the window system reports them, with the program's turn in between.
void DoubleClick(QWidget& control, std::chrono::milliseconds apart);
// Replaces the edit's text by key presses.
void Type(QWidget& edit, const QString& text);
// Saves <name>.png into the folder that VIDOMIR_SCREENSHOTS names; without that variable does nothing.
void Screenshot(QWidget& window, const QString& name);

// Answers modal dialogs in the order of the expectations. A dialog that nobody expects fails the test and
// is rejected, and so does an expectation that is left over. A step may itself open and expect dialogs.
class TDialogScript {
public:
    TDialogScript();
    ~TDialogScript();

    // A message box whose text contains `text`.
    void ExpectMessage(const QString& text, QMessageBox::StandardButton answer = QMessageBox::Ok);
    // A file or folder dialog; the empty name cancels it.
    void ExpectFileDialog(const QString& fileName);
    // Any dialog. The step closes it, or it stays open for the test to go on with.
    void ExpectDialog(std::function<void(QDialog&)> step);

    bool Finished() const { return FSteps.empty(); }

private:
    class TWatcher;

    void Answer(QDialog& dialog);

    std::deque<std::function<void(QDialog&)>> FSteps;
    std::unique_ptr<TWatcher> FWatcher;
};

}  // namespace vidomir::test
