// The file menu's commands that need a dialog, and its list of recent projects.
#pragma once

#include "app/workspace.h"

class QMenu;
class QWidget;

namespace vidomir {

// The session's questions and errors as message boxes.
TSessionHost MessageBoxHost(std::function<bool()> converting);

void PanelOpenProjectClick(TWorkspace& workspace, QWidget* parent);
// Opens the file as the open command does once the file is chosen, unsaved changes asked about first. The project
// that is open already stays as it is.
void OpenProjectFile(TWorkspace& workspace, const QString& fileName);
void MenuItemSaveProjectAsClick(TWorkspace& workspace, QWidget* parent);
// Gives the menu its ten items and keeps them in step with the list.
void BindRecentProjects(TWorkspace& workspace, QMenu& menu);

}  // namespace vidomir
