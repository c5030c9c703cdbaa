// A dialog made for one use, held as a local variable would be, and freed once the window under it has shown again
// what it covered.
#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace vidomir {

// Hides the dialog and frees it once the window beneath it has repainted (at once when it covered nothing of that
// window), or half a second later at the latest, where nothing asks that window to repaint. Qt's file dialog writes its
// remembered state when it is freed, and waits for the disk twice while it does: freed at once, it kept its picture on
// the screen for as long, which a busy disk makes a second and more.
void FreeOnceUncovered(QWidget* dialog);

// The one way to show a modal dialog: made here, shown with exec(), and let go when the holder ends.
template <typename TDialog>
class TDialogHolder {
public:
    // Makes the dialog from these arguments, among which is its parent, if it has one.
    template <typename... TArguments>
    explicit TDialogHolder(TArguments&&... arguments) : FDialog(new TDialog(std::forward<TArguments>(arguments)...)) {}
    ~TDialogHolder() {
        if (FDialog)
            FreeOnceUncovered(FDialog);
    }
    TDialogHolder(const TDialogHolder&) = delete;
    TDialogHolder& operator=(const TDialogHolder&) = delete;

    // False once the dialog is gone with its parent, which may be destroyed while the dialog is shown; exec() then
    // answers QDialog::Rejected.
    explicit operator bool() const { return !FDialog.isNull(); }
    TDialog* operator->() const { return FDialog; }
    TDialog& operator*() const { return *FDialog; }

private:
    QPointer<TDialog> FDialog;
};

}  // namespace vidomir
