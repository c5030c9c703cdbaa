// The menus that have nothing to do with the project: service, help, other programs and the hidden log.
#pragma once

class QWidget;

namespace Ui {
class MainForm;
}

namespace vidomir {

void BindHelpMenus(const Ui::MainForm& ui, QWidget* window);

}  // namespace vidomir
