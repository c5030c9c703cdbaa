// Message boxes and the folder dialog.
#pragma once

#include <QMessageBox>
#include <functional>

namespace vidomir {

// Both show the text as plain text and return the pressed button.
// Captioned like the active window.
QMessageBox::StandardButton AppMessageBox(const QString& text, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok);
inline constexpr auto& UtilMessageBox = AppMessageBox;
// Captioned with the application's title. A window whose "Tag" property is 999 never owns it.
QMessageBox::StandardButton TitledMessageBox(const QString& text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// Over the given window, captioned as given or else with the application's title; prepare may change the box
// before it is shown. Cancel when the owner is destroyed meanwhile, which takes the box with it.
QMessageBox::StandardButton OwnedMessageBox(QWidget* owner, const QString& caption, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                            const std::function<void(QMessageBox&)>& prepare = {});
// An AppMessageBox with Yes and No; true for Yes.
bool AskYesNo(const QString& question);

// The chosen folder with its separator; empty when the user cancels.
QString BrowseForFolderPath();
inline constexpr auto& SelectFolderPath = BrowseForFolderPath;

}  // namespace vidomir
