// The file menu's commands that need a dialog, and its list of recent projects.
#pragma once

#include "app/workspace.h"

class QMenu;
class QWidget;

namespace vidomir {

// The session's questions and errors as message boxes.
TSessionHost MessageBoxHost(std::function<bool()> converting);

void PanelOpenProjectClick(TWorkspace& workspace, QWidget* parent);
void MenuItemSaveProjectAsClick(TWorkspace& workspace, QWidget* parent);
// Gives the menu its ten items and keeps them in step with the list.
void BindRecentProjects(TWorkspace& workspace, QMenu& menu);

}  // namespace vidomir
