// The editing page of the slide editor and the DVD wizard: the page on show, its settings tabs and its menu.
#pragma once

#include <QWidget>
#include <memory>

#include "dvd/templates/template_library.h"

namespace Ui {
class PageEditor;
}

namespace vidomir {

class TBackgroundPanel;
class TPicturePanel;
class TTextPanel;

class TPageEditor : public QWidget {
    Q_OBJECT

public:
    explicit TPageEditor(TTemplateKind kind, QWidget* parent = nullptr);
    ~TPageEditor() override;

    TLvxView& View() const;
    // After a template was loaded into the view: makes the page tabs and shows the first page.
    void ShowLoadedPages();

private:
    void AddSettingsTab(QWidget* panel, const QString& name, const QString& caption);
    void CreateMenu();
    void LoadHandlePictures();

    void ShowPage(int index);
    // Fills the panels and turns to the tab of the active layer.
    void MirrorSelection();
    void FillPanels();
    void UpdateComponents();

    // Runs a command that takes the selected layers away, and fills the panels once, when it is done.
    void RemoveLayers(const std::function<void()>& command);
    void DeleteLayers();
    void CutLayers();
    void ToggleGrid();

    std::unique_ptr<Ui::PageEditor> FUi;
    TTemplateKind FKind;
    // Owned by the tabs.
    TBackgroundPanel* FBackground = nullptr;
    TTextPanel* FText = nullptr;
    TPicturePanel* FImage = nullptr;
    bool FDeletingLayer = false;
};

}  // namespace vidomir
